/*
 * Builds objects and components, carries activation down the hierarchy, moves objects between
 * parents and tears them down. New components join the start list and are woken at once, or when
 * the outermost batch closes; waking leads through awake and onEnable to eligibility for start.
 * Destroying has two stages: marking hides the object or component from normal handle lookup
 * straight away, while its hooks run and its memory goes in flushDestroys. Game hooks can call
 * back into these methods, so flags are set before the hooks run, and state is checked again after
 * them.
 */
#include "engine/core/internal/lifecycle.h"

#include <algorithm>
#include <functional>

#include "engine/core/assert.h"
#include "engine/core/component.h"
#include "engine/core/internal/engine_core.h"
#include "engine/core/internal/transforms.h"

namespace engine {

// A null, stale or dead parent handle gives a scene root instead of a failure. The raw pointer
// stays good after the table takes ownership, because the data lives on the heap and only its slot
// can move. Under a parent the object takes over persistence and the active state.
GameObject Lifecycle::createObject(std::string name, GameObject parent) {
  ObjectTable& table = core_.objects;
  auto d = std::make_unique<ObjectData>();
  d->name = std::move(name);
  ObjectData* raw = d.get();
  HandleId id = table.addObject(std::move(d));
  ObjectData* p = parent.id().isNull() ? nullptr : table.resolve(parent.id());
  if (p) {
    raw->parent = p->id;
    raw->persistent = p->persistent;
    p->children.push_back(id);
    raw->activeInHierarchy = p->activeInHierarchy;
  } else {
    table.sceneRoots().push_back(id);
    raw->activeInHierarchy = true;
  }
  return GameObject(id);
}

// The id, owner and hook mask are filled in and the component is listed on its object before
// waking, because awake is game code that may use them. It enters the start list first as well, so
// its place follows the order of addition and not the order of waking.
void Lifecycle::registerComponent(ObjectData& d, std::unique_ptr<Component> c, uint32_t hooks) {
  ENGINE_ASSERT(!d.dead, "adding a component to a destroyed object");
  Component* raw = c.get();
  raw->id_ = core_.objects.addComponent(*raw);
  raw->owner_ = GameObject(d.id);
  raw->ownerData_ = &d;
  raw->hooks_ = hooks;
  d.owned.push_back(std::move(c));
  d.components.push_back(raw);
  core_.frame.starts.add(*raw);
  if (batchDepth_ > 0) {
    pendingWake_.push_back(raw->id_);
  } else if (d.activeInHierarchy) {
    wakeComponent(*raw);
  }
}

// Can be called repeatedly: awoken_ limits awake to one call, and enabledCalled_ pairs onEnable
// with a later onDisable. Does nothing while the object is inactive; propagateActive calls again
// on activation.
void Lifecycle::wakeComponent(Component& c) {
  if (c.dead_ || !c.ownerData_->activeInHierarchy) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  // Tested afresh because awake may have destroyed or disabled the component or deactivated its
  // object. If awake disables it, enabled_ is false here and neither onEnable nor onDisable runs.
  if (!c.dead_ && c.enabled_ && !c.enabledCalled_ && c.ownerData_->activeInHierarchy) {
    c.enabledCalled_ = true;
    c.onEnable();
  }
  c.refreshRunnable();
  if (!c.dead_ && c.awoken_ && c.enabled_ && c.ownerData_->activeInHierarchy)
    core_.frame.starts.wake(c);
}

void Lifecycle::closeBatch() {
  // Batches nest: with depth 2 the inner close leaves 1 and wakes nothing, and the outer close
  // reaches 0 and wakes the list.
  if (--batchDepth_ > 0) return;
  // Awake may create more components; those wake at once since the batch is closed.
  std::vector<HandleId> wake;
  wake.swap(pendingWake_);
  // Ids are kept instead of pointers, so a component destroyed by an earlier awake resolves to
  // null and is skipped. An id listed twice is harmless, as wakeComponent checks its flags.
  for (HandleId id : wake)
    if (Component* c = core_.objects.resolveComponent(id)) wakeComponent(*c);
}

// activeSelf is the object's own switch; activeInHierarchy also needs the parent's. Switching on a
// child of an inactive parent changes only activeSelf and runs no hooks until the parent is
// activated.
void Lifecycle::setActive(ObjectData& d, bool active) {
  if (d.activeSelf == active) return;
  d.activeSelf = active;
  ObjectData* p = core_.objects.resolve(d.parent);
  propagateActive(d, p ? p->activeInHierarchy : true);
}

void Lifecycle::propagateActive(ObjectData& d, bool parentActive) {
  bool now = parentActive && d.activeSelf && !d.dead;
  // An unchanged result ends the walk here: a child switched off by itself stays off when its
  // parent is activated, so nothing below it needs a visit.
  if (now == d.activeInHierarchy) return;
  d.activeInHierarchy = now;
  if (!now) {
    for (Component* c : d.components) {
      if (c->dead_) continue;
      // Deactivation cancels the routines for good; a later activation does not resume them.
      core_.timers.stopRoutines(c->id_);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
      }
      c->refreshRunnable();
    }
  } else if (batchDepth_ == 0) {
    // Walked by index because awake may add components to this same list.
    for (size_t i = 0; i < d.components.size(); ++i)
      wakeComponent(*d.components[i]);
  } else {
    for (Component* c : d.components)
      pendingWake_.push_back(c->id_);
  }
  // Children may be re-parented by hooks; walk a copy.
  std::vector<HandleId> kids = d.children;
  // The children get the state as it stands now, since a hook above may have switched this object
  // again.
  for (HandleId k : kids)
    if (ObjectData* kd = core_.objects.resolve(k)) propagateActive(*kd, d.activeInHierarchy);
}

// onDisable runs only if onEnable did, so disabling a component that has not woken yet is silent.
void Lifecycle::setComponentEnabled(Component& c, bool enabled) {
  if (c.dead_ || c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  if (enabled) {
    wakeComponent(c);
  } else {
    if (c.enabledCalled_) {
      c.enabledCalled_ = false;
      c.onDisable();
    }
    c.refreshRunnable();
  }
}

void Lifecycle::setParent(ObjectData& d, HandleId parentId, bool keepWorld) {
  ObjectTable& table = core_.objects;
  ObjectData* newParent = parentId.isNull() ? nullptr : table.resolve(parentId);
  ENGINE_ASSERT(!parentId.isNull() ? newParent != nullptr : true, "parent is destroyed");
  // Climbs from the new parent to its root; meeting the object on the way would close a loop that
  // the other hierarchy walks could not leave.
  for (ObjectData* a = newParent; a; a = table.resolve(a->parent))
    ENGINE_ASSERT(a != &d, "an object cannot become its own descendant");
  // Taken before any link changes, since the world values depend on the old parent chain.
  Vec3 wp = worldPosition(table, d);
  Quat wr = worldRotation(table, d);
  Vec3 ws = worldScale(table, d);
  // The watchers below go along to the new parent's chain.
  if (ObjectData* old = table.resolveEvenIfDead(d.parent))
    table.countWatchersUp(*old, -int64_t{d.watchersBelow});
  if (ObjectData* old = table.resolve(d.parent)) {
    std::erase(old->children, d.id);
  } else {
    // The persistent flag picks the root list, so this has to come before the flag is changed
    // below.
    std::erase(table.rootListFor(d), d.id);
  }
  d.parent = newParent ? newParent->id : HandleId{};
  if (newParent) {
    table.countWatchersUp(*newParent, int64_t{d.watchersBelow});
    newParent->children.push_back(d.id);
    // Persistence follows the new parent through the whole subtree. An object detached to the root
    // keeps its flag and goes to the matching root list.
    if (newParent->persistent != d.persistent) {
      std::function<void(ObjectData&)> mark = [&](ObjectData& x) {
        x.persistent = newParent->persistent;
        for (HandleId k : x.children)
          if (ObjectData* kd = table.resolve(k)) mark(*kd);
      };
      mark(d);
    }
  } else {
    table.rootListFor(d).push_back(d.id);
  }
  if (keepWorld) {
    // Solves world = parent * local for the local values. A world scale of 2 under a parent scale
    // of 4 gives a local scale of 0.5.
    if (newParent) {
      Quat pr = worldRotation(table, *newParent);
      Vec3 ps = worldScale(table, *newParent);
      d.localRotation = glm::normalize(glm::inverse(pr) * wr);
      d.localPosition =
          glm::vec3(glm::inverse(worldMatrix(table, *newParent)) * glm::vec4(wp, 1.f));
      d.localScale = ws / ps;
    } else {
      d.localPosition = wp;
      d.localRotation = wr;
      d.localScale = ws;
    }
  }
  touchTransform(table, d);
  // Comes last because it may run hooks, which should find the links and the transform already
  // settled.
  propagateActive(d, newParent ? newParent->activeInHierarchy : true);
}

void Lifecycle::dontDestroyOnLoad(GameObject object) {
  ObjectTable& table = core_.objects;
  ObjectData* d = table.resolve(object.id());
  if (!d) return;
  while (ObjectData* p = table.resolve(d->parent))
    d = p;  // applies to the whole hierarchy
  // A persistent root is already in the persistent list; going on would list it twice.
  if (d->persistent) return;
  std::erase(table.sceneRoots(), d->id);
  std::function<void(ObjectData&)> mark = [&](ObjectData& x) {
    x.persistent = true;
    for (HandleId k : x.children)
      if (ObjectData* kd = table.resolve(k)) mark(*kd);
  };
  mark(*d);
  table.persistentRoots().push_back(d->id);
}

// Takes the component out of play now, while onDisable, onDestroy and the freeing wait for
// flushDestroys. The dead_ test keeps it from being queued twice.
void Lifecycle::destroyComponent(Component& c) {
  if (c.dead_) return;
  markComponentDead(c);
  deadComponents_.push_back(&c);
}

void Lifecycle::markComponentDead(Component& c) {
  core_.timers.stopRoutines(c.id_);
  c.dead_ = true;
  c.runnable_ = false;
  core_.objects.markComponentDead(c.id_);
  core_.frame.hooks.markDirty();
}

// Marks the whole subtree without running a hook. Each object is queued once, parents ahead of
// their children; flushDestroys turns that order round.
void Lifecycle::markDead(ObjectData& d) {
  if (d.dead) return;
  d.dead = true;
  core_.objects.markObjectDead(d.id);
  for (Component* c : d.components) {
    core_.objects.markComponentDead(c->id_);
    if (c->dead_) continue;
    core_.timers.stopRoutines(c->id_);
    c->runnable_ = false;
    // Components stay callable for their destroy hooks; dead_ follows at the flush.
  }
  deadObjects_.push_back(d.id);
  std::vector<HandleId> kids = d.children;
  for (HandleId k : kids)
    if (ObjectData* kd = core_.objects.resolveEvenIfDead(k)) markDead(*kd);
  core_.frame.hooks.markDirty();
}

void Lifecycle::collectPostOrder(ObjectData& d, std::vector<ObjectData*>& out) {
  for (HandleId k : d.children)
    if (ObjectData* kd = core_.objects.resolveEvenIfDead(k)) collectPostOrder(*kd, out);
  out.push_back(&d);
}

void Lifecycle::flushDestroys() {
  ObjectTable& table = core_.objects;
  // Both queues are swapped into locals, so whatever the hooks destroy lands in the emptied
  // members and gets another round.
  while (!deadObjects_.empty() || !deadComponents_.empty()) {
    std::vector<Component*> comps;
    comps.swap(deadComponents_);
    std::vector<HandleId> dead;
    dead.swap(deadObjects_);
    // Children before parents; a dead child of a dead parent is collected with the parent.
    std::vector<ObjectData*> order;
    for (HandleId id : dead) {
      ObjectData* d = table.resolveEvenIfDead(id);
      if (!d) continue;
      ObjectData* parent = table.resolveEvenIfDead(d->parent);
      // With parent A and child B both dead, the queue holds A, B. A collects B and then itself,
      // and B is skipped here because its parent is dead, so the order is B, A without repeats.
      if (!(parent && parent->dead)) collectPostOrder(*d, order);
    }
    for (Component* c : comps) {
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
      }
      c->onDestroy();
    }
    for (ObjectData* d : order) {
      for (size_t i = 0; i < d->components.size(); ++i) {
        Component* c = d->components[i];
        if (c->dead_) continue;
        if (c->enabledCalled_) {
          c->enabledCalled_ = false;
          c->onDisable();
        }
        c->onDestroy();
        c->dead_ = true;
      }
    }
    // The hook lists hold raw pointers, so dead entries must be gone before the components are
    // freed below.
    core_.frame.hooks.markDirty();
    core_.frame.hooks.compact();
    // Components destroyed alone leave their (live or dying) object first.
    for (Component* c : comps) {
      // Reads the owning object, so it has to run before the loop that frees objects. Erasing from
      // owned deletes the component, which is why its id is released first.
      ObjectData& od = *c->ownerData_;
      std::erase(od.components, c);
      table.freeComponent(c->id_);
      auto it = std::find_if(od.owned.begin(), od.owned.end(),
                             [c](const auto& u) { return u.get() == c; });
      if (it != od.owned.end()) od.owned.erase(it);
    }
    for (ObjectData* d : order)
      table.freeObject(*d);
  }
}

void Lifecycle::destroyAll() {
  // Marking adds and removes no slots, so the walk stays valid. Children already marked through
  // their parent are passed over.
  core_.objects.forEachData([&](ObjectData& d) {
    if (!d.dead) markDead(d);
  });
  flushDestroys();
}

}  // namespace engine
