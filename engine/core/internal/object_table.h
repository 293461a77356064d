// The table of scene objects and components that handles resolve against: slots with
// generations, and the ordered roots of the current scene and of the objects that survive loads.
// Engine-internal.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/internal/object_data.h"

namespace engine {

class ObjectTable {
 public:
  // Null once the object is marked dead.
  ObjectData* resolve(HandleId id) const {
    if (id.index >= objects_.size()) return nullptr;
    const ObjectSlot& s = objects_[id.index];
    return s.gen == id.gen && s.live ? s.data.get() : nullptr;
  }
  // Also an object marked dead but not yet freed, so its own destroy hooks can still read it.
  ObjectData* resolveEvenIfDead(HandleId id) const {
    if (id.index >= objects_.size()) return nullptr;
    const ObjectSlot& s = objects_[id.index];
    return s.gen == id.gen && s.gen != 0 ? s.data.get() : nullptr;
  }
  // Null once the component or its object is marked dead.
  Component* resolveComponent(HandleId id) const {
    if (id.index >= components_.size()) return nullptr;
    const ComponentSlot& s = components_[id.index];
    return s.gen == id.gen && s.live ? s.ptr : nullptr;
  }
  // The marks of death, kept in the slots so resolving reads no further than the table.
  void markObjectDead(HandleId id);
  void markComponentDead(HandleId id);

  HandleId addObject(std::unique_ptr<ObjectData> d);
  HandleId addComponent(Component& c);
  // Frees the object's slot (and the data with it) and unlinks it from its parent or root list.
  void freeObject(ObjectData& d);
  void freeComponent(HandleId id);
  size_t liveObjectCount() const;
  // Every object still in the table, dead or not.
  void forEachData(const std::function<void(ObjectData&)>& fn);

  std::vector<HandleId>& rootListFor(const ObjectData& d);
  const std::vector<HandleId>& sceneRoots() const { return sceneRoots_; }
  std::vector<HandleId>& sceneRoots() { return sceneRoots_; }
  const std::vector<HandleId>& persistentRoots() const { return persistentRoots_; }
  std::vector<HandleId>& persistentRoots() { return persistentRoots_; }

  // Depth-first in scene order (current scene, then persistent roots); stops when fn returns false.
  void forEachObject(const std::function<bool(GameObject)>& fn, bool includeInactive) const;
  // The live components of the object as they were when the call began.
  void forEachLiveComponent(GameObject o, const std::function<void(Component&)>& fn) const;

  // Watched objects whose placement or layer changed since the list was last taken, each once,
  // in the order of their first change. The taker clears their onMovedList flags.
  void noteMoved(ObjectData& d) {
    if (d.placementWatchers == 0 || d.onMovedList) return;
    d.onMovedList = true;
    moved_.push_back(d.id);
  }
  bool anyMoved() const { return !moved_.empty(); }
  // One more (or one fewer) system mirroring the object's placement.
  void watchPlacement(ObjectData& d, bool on);
  // Adds `delta` to the watcher counts of the object and of each object above it.
  void countWatchersUp(ObjectData& d, int64_t delta);
  // Swaps the list into `out` (its old contents are dropped), so both keep their storage.
  void takeMoved(std::vector<HandleId>& out) {
    out.clear();
    out.swap(moved_);
  }

 private:
  // live: in use and not marked dead (a free slot has gen 0 and live false).
  struct ObjectSlot {
    uint32_t gen = 0;
    bool live = false;
    std::unique_ptr<ObjectData> data;
  };
  struct ComponentSlot {
    uint32_t gen = 0;
    bool live = false;
    Component* ptr = nullptr;
  };
  bool forEachIn(const std::vector<HandleId>& list, const std::function<bool(GameObject)>& fn,
                 bool includeInactive) const;

  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<uint32_t> freeComponents_;
  std::vector<HandleId> sceneRoots_;
  std::vector<HandleId> persistentRoots_;
  std::vector<HandleId> moved_;
};

}  // namespace engine
