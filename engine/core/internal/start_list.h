// The components waiting for their start hook, in the order they were added. One that cannot
// start yet (not awake, disabled, inactive) is parked off the list, so a scene full of inactive
// objects costs nothing a frame; waking it puts it back at its old place. Engine-internal.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Component;
class HookLists;
class ObjectTable;

class StartList {
 public:
  void add(Component& c);
  // The component may be able to start now (it woke, or was enabled or activated).
  void wake(Component& c);
  bool empty() const { return pending_.empty() && woken_.empty(); }
  // Starts every listed component that can start now, in the order they were added. Components
  // added by start hooks wait for the next call; parked ones woken by a start hook join this call
  // when their place is still ahead, and the next one otherwise. A started component joins the
  // hook lists.
  void run(const ObjectTable& table, HookLists& hooks);

 private:
  struct Entry {
    uint64_t order = 0;
    HandleId id;
  };
  // Merges the woken entries placed after `after` into `list` from `from` on; the rest stay woken.
  void mergeWoken(std::vector<Entry>& list, size_t from, uint64_t after);

  std::vector<Entry> pending_;  // by order
  std::vector<Entry> woken_;    // any order
  uint64_t nextOrder_ = 1;
};

}  // namespace engine
