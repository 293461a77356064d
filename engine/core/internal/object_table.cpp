/*
 * Hands out handles made of a slot index and a generation, and resolves them back to objects and
 * components. Slots are reused through free lists, and a fresh generation on each use makes old
 * handles miss. Death and freeing are separate steps: a mark hides the slot from resolve, while
 * the data stays readable through resolveEvenIfDead until freeObject. The table also keeps the
 * root lists and the counts of placement watchers up the parent chain.
 */
#include "engine/core/internal/object_table.h"

#include <atomic>

#include "engine/core/component.h"

namespace engine {

namespace {
std::atomic<uint32_t> gNextGen{1};

// Generations come from one process-wide counter, so a handle from an earlier engine (a test's,
// a static left over) can never match a slot of a later one.
uint32_t newGeneration() {
  uint32_t g = gNextGen.fetch_add(1);
  // Generation 0 means a free slot, so it is skipped when the counter wraps: after 4294967295
  // comes 0, and the next fetch gives 1.
  if (g == 0) g = gNextGen.fetch_add(1);
  return g;
}
}  // namespace

// The generation check keeps a stale handle from marking the slot's next user.
void ObjectTable::markObjectDead(HandleId id) {
  if (id.index < objects_.size() && objects_[id.index].gen == id.gen)
    objects_[id.index].live = false;
}

void ObjectTable::markComponentDead(HandleId id) {
  if (id.index < components_.size() && components_[id.index].gen == id.gen)
    components_[id.index].live = false;
}

HandleId ObjectTable::addObject(std::unique_ptr<ObjectData> d) {
  uint32_t index;
  // If slot 3 was freed under generation 7 and is reused under 12, a handle {3, 7} no longer
  // resolves.
  if (!freeObjects_.empty()) {
    index = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    index = static_cast<uint32_t>(objects_.size());
    objects_.emplace_back();
  }
  HandleId id{index, newGeneration()};
  d->id = id;
  objects_[index].gen = id.gen;
  objects_[index].live = true;
  objects_[index].data = std::move(d);
  return id;
}

HandleId ObjectTable::addComponent(Component& c) {
  uint32_t index;
  if (!freeComponents_.empty()) {
    index = freeComponents_.back();
    freeComponents_.pop_back();
  } else {
    index = static_cast<uint32_t>(components_.size());
    components_.emplace_back();
  }
  HandleId id{index, newGeneration()};
  components_[index] = {id.gen, true, &c};
  return id;
}

void ObjectTable::watchPlacement(ObjectData& d, bool on) {
  // An unmatched removal is ignored, so the count cannot fall below zero.
  if (!on && d.placementWatchers == 0) return;
  d.placementWatchers += on ? 1 : -1;
  countWatchersUp(d, on ? 1 : -1);
}

// watchersBelow is the object's own watchers plus those of its descendants, so a change must reach
// every ancestor. Dead ancestors are included, as their counts still matter until they are freed.
// The sum is done in 64 bits so that a negative delta works on the unsigned count.
void ObjectTable::countWatchersUp(ObjectData& d, int64_t delta) {
  if (delta == 0) return;
  for (ObjectData* a = &d; a; a = resolveEvenIfDead(a->parent))
    a->watchersBelow = static_cast<uint32_t>(a->watchersBelow + delta);
}

// Children have to be freed first, as their links to this object are not cleared here.
void ObjectTable::freeObject(ObjectData& d) {
  if (ObjectData* p = resolveEvenIfDead(d.parent)) {
    countWatchersUp(*p, -int64_t{d.watchersBelow});
    std::erase(p->children, d.id);
  } else {
    std::erase(rootListFor(d), d.id);
  }
  for (Component* c : d.components)
    freeComponent(c->handleId());
  // Copied because d is destroyed by the reset below.
  uint32_t index = d.id.index;
  objects_[index].gen = 0;
  objects_[index].live = false;
  objects_[index].data.reset();
  freeObjects_.push_back(index);
}

void ObjectTable::freeComponent(HandleId id) {
  // A second call for the same id finds another generation and does nothing, so a slot is not put
  // on the free list twice.
  if (id.index < components_.size() && components_[id.index].gen == id.gen) {
    components_[id.index] = {};
    freeComponents_.push_back(id.index);
  }
}

size_t ObjectTable::liveObjectCount() const {
  size_t n = 0;
  for (const auto& s : objects_)
    if (s.data && !s.data->dead) ++n;
  return n;
}

// The callback must not add objects: growing objects_ would invalidate this loop.
void ObjectTable::forEachData(const std::function<void(ObjectData&)>& fn) {
  for (auto& s : objects_)
    if (s.data) fn(*s.data);
}

std::vector<HandleId>& ObjectTable::rootListFor(const ObjectData& d) {
  return d.persistent ? persistentRoots_ : sceneRoots_;
}

bool ObjectTable::forEachIn(const std::vector<HandleId>& list,
                            const std::function<bool(GameObject)>& fn, bool includeInactive) const {
  for (size_t i = 0; i < list.size(); ++i) {
    const ObjectData* d = resolve(list[i]);
    if (!d) continue;
    // Skips the whole subtree, since nothing below an inactive object is active in the hierarchy.
    if (!includeInactive && !d->activeInHierarchy) continue;
    if (!fn(GameObject(d->id))) return false;
    if (!forEachIn(d->children, fn, includeInactive)) return false;
  }
  return true;
}

void ObjectTable::forEachObject(const std::function<bool(GameObject)>& fn,
                                bool includeInactive) const {
  if (forEachIn(sceneRoots_, fn, includeInactive)) forEachIn(persistentRoots_, fn, includeInactive);
}

void ObjectTable::forEachLiveComponent(GameObject o,
                                       const std::function<void(Component&)>& fn) const {
  ObjectData* d = resolve(o.id());
  if (!d) return;
  // Callbacks may add components; walk the list as it was.
  std::vector<HandleId> ids;
  ids.reserve(d->components.size());
  for (Component* c : d->components)
    ids.push_back(c->handleId());
  // Resolved again one by one, so a component destroyed by an earlier callback is left out.
  for (HandleId id : ids)
    if (Component* c = resolveComponent(id)) fn(*c);
}

}  // namespace engine
