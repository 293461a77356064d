// The started components of each per-frame hook (update, fixed update, late update, GUI) in the
// order they were added. One joins when it starts (never during a walk), so components that never
// start (inactive layouts) cost nothing a frame. Each walk covers the list as it was when the walk
// began and calls only components that may run now; dead entries are dropped by compact().
// Engine-internal.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class HookLists {
 public:
  // At its start: placed among the others by its order of addition.
  void add(Component& c);
  void markDirty() { dirty_ = true; }
  void compact();
  void runFixedUpdate() const;
  void runUpdate() const;
  void runLateUpdate() const;
  void runGui() const;

 private:
  template <class Hook>
  static void runEach(const std::vector<Component*>& list, Hook hook);

  std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_, guiUsers_;
  bool dirty_ = false;
};

}  // namespace engine
