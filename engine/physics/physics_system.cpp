/*
 * Keeps the physics world and the scene's objects in step. Colliders enter through add() into a
 * pending list, and sync() builds them, copies moved transforms and layers into the world, and
 * applies waiting Rigidbody settings. physicsStep() syncs, steps the world and writes Dynamic
 * poses back to their objects; afterPhysicsStep() then turns the recorded contacts into callbacks.
 * Queries sync first too, so they see moves made since the last step. Components are held as
 * handles and resolved at each use, because game code may destroy them in between.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/internal/engine_core.h"
#include "engine/physics/character_controller_component.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
// Index in the high half, generation in the low: index 5, gen 2 packs to 0x0000000500000002.
// unpackHandle() must mirror this.
uint64_t packHandle(HandleId id) {
  return (uint64_t{id.index} << 32) | id.gen;
}
HandleId unpackHandle(uint64_t v) {
  return HandleId{static_cast<uint32_t>(v >> 32), static_cast<uint32_t>(v & 0xffffffffu)};
}
void eraseId(std::vector<HandleId>& list, HandleId id) {
  list.erase(std::remove(list.begin(), list.end(), id), list.end());
}
Pose poseOf(GameObject o) {
  return Pose{o.position(), o.rotation(), o.lossyScale()};
}
}  // namespace

// Only queues the collider. Its shape fields are read in build(), so they can still be set after
// this call.
void PhysicsSystem::add(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  pending_.push_back(c.handleId());
}

// A registered collider is either pending or built, or was refused by the world and is in neither
// list. Only a built one has an id and a placement watch to undo, so each watch(true) from build()
// is matched by one watch(false).
void PhysicsSystem::remove(Collider& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  eraseId(pending_, c.handleId());
  if (c.id_) {
    eraseId(colliders_, c.handleId());
    watch(c, false);
  }
  world_.removeCollider(c.id_);
  c.id_ = {};
}

// Looks the object up even when dead, because a collider may be removed while its object is being
// destroyed and the watch still has to be dropped.
void PhysicsSystem::watch(const Collider& c, bool on) {
  ObjectTable& table = Engine::current().core().objects;
  if (ObjectData* d = table.resolveEvenIfDead(c.gameObject().id())) table.watchPlacement(*d, on);
}

// remove() clears the old entry and add() queues the collider again, because build() takes only
// queued ones. The collider comes back with a new id and a later place in the sync order.
void PhysicsSystem::rebuild(Collider& c) {
  if (!c.registered_) return;
  remove(c);
  add(c);
  build(c);
}

void PhysicsSystem::build(Collider& c) {
  auto it = std::find(pending_.begin(), pending_.end(), c.handleId());
  if (it == pending_.end()) return;
  // Taken off the queue before the world is asked, so a refused collider is not tried again at
  // every sync.
  pending_.erase(it);
  GameObject o = c.gameObject();
  ColliderOptions opt;
  opt.isTrigger = c.isTrigger;
  opt.layer = o.layer();
  opt.motion = c.baseMotion();
  // The world carries the packed handle instead of a pointer; colliderOf() turns it back into a
  // component when an event or query result arrives.
  opt.userData = packHandle(c.handleId());
  c.id_ = world_.addCollider(c.shape(), poseOf(o), opt);
  // Records the version of the pose just handed over, so the next syncOne() does not set the same
  // pose again.
  c.syncedVersion_ = o.transformVersion();
  // A collider the world refused stays registered but absent; the world logged why.
  if (!c.id_) return;
  colliders_.push_back(c.handleId());
  c.syncOrder_ = ++nextSyncOrder_;
  watch(c, true);
  if (auto* cc = componentCast<CharacterController>(&c)) {
    world_.setCharacterSettings(c.id_, CharacterSettings{cc->stepOffset, cc->slopeLimit, 0.02f});
  }
  // The first live, enabled Rigidbody on the object decides; any others are ignored.
  for (Rigidbody* rb : o.getComponents<Rigidbody>()) {
    if (!rb->isDestroyed() && rb->isActiveAndEnabled()) {
      applyBody(c, rb);
      break;
    }
  }
}

// A null body returns a Dynamic collider to Kinematic and leaves other motions alone. Does nothing
// until the collider is built, since build() looks for a Rigidbody itself.
void PhysicsSystem::applyBody(Collider& c, const Rigidbody* body) {
  if (!c.id_) return;
  if (!body) {
    if (world_.motion(c.id_) == Motion::Dynamic) world_.makeKinematic(c.id_);
    return;
  }
  if (world_.motion(c.id_) != Motion::Dynamic) {
    world_.makeDynamic(c.id_, body->mass, body->drag, body->useGravity);
  } else {
    world_.setLinearDrag(c.id_, body->drag);
    world_.setUseGravity(c.id_, body->useGravity);
  }
}

void PhysicsSystem::syncOne(Collider& c) {
  if (!c.id_) build(c);
  if (!c.id_) return;
  GameObject o = c.gameObject();
  uint64_t v = o.transformVersion();
  // An unchanged version means the world already has this pose. Setting it regardless would
  // teleport a simulated body.
  if (v != c.syncedVersion_) {
    world_.setPose(c.id_, poseOf(o));
    c.syncedVersion_ = v;
  }
  // Compared separately, because the version check above covers only the transform.
  if (world_.layer(c.id_) != o.layer()) world_.setLayer(c.id_, o.layer());
}

void PhysicsSystem::buildPending() {
  Engine& e = Engine::current();
  // Building moves entries from pending_ to colliders_, so walk a copy.
  std::vector<HandleId> waiting = pending_;
  for (HandleId id : waiting)
    if (auto* c = componentCast<Collider>(e.core().objects.resolveComponent(id))) build(*c);
}

// Runs in a fixed order: build pending colliders, update those whose objects moved, then apply
// queued bodies, which by then find their colliders built.
void PhysicsSystem::sync() {
  Engine& e = Engine::current();
  ObjectTable& table = e.core().objects;
  // Queries come many to a frame; when nothing moved since the last sync there is nothing to do.
  if (pending_.empty() && pendingBodies_.empty() && !table.anyMoved()) return;
  buildPending();
  // Only colliders whose object moved (or changed layer) can differ from the world. They are
  // visited in build order, the order a walk over every collider would take, so Bullet's tree
  // sees the same updates in the same order.
  table.takeMoved(moved_);
  toSync_.clear();
  for (HandleId id : moved_) {
    ObjectData* d = table.resolveEvenIfDead(id);
    if (!d) continue;
    // Cleared before the dead check, so the flag is reset on dead objects as well.
    d->onMovedList = false;
    if (d->dead) continue;
    for (Component* comp : d->components) {
      if (comp->isDestroyed()) continue;
      if (auto* c = componentCast<Collider>(comp); c && c->id_)
        toSync_.emplace_back(c->syncOrder_, c);
    }
  }
  // Compares the order number alone. It is unique to each build, so the result never depends on
  // pointer values.
  std::sort(toSync_.begin(), toSync_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [order, c] : toSync_)
    syncOne(*c);
  std::vector<HandleId> bodies;
  // Swapped out first, so a body queued while settings are being applied waits for the next sync
  // instead of changing the list under the loop.
  bodies.swap(pendingBodies_);
  for (HandleId id : bodies)
    if (auto* rb = componentCast<Rigidbody>(e.core().objects.resolveComponent(id)))
      if (!rb->applied_ && rb->isActiveAndEnabled()) rb->applySettings();
}

void PhysicsSystem::queueBody(const Rigidbody& body) {
  pendingBodies_.push_back(body.handleId());
}

// Syncing first lets the step start from the poses game code has set. Afterwards only Dynamic
// colliders are written back; Static and Kinematic ones follow their objects, not the other way
// round.
void PhysicsSystem::physicsStep(float dt) {
  sync();
  world_.step(dt);
  // Most steps have no simulated body to write back.
  if (world_.dynamicCount() == 0) return;
  Engine& e = Engine::current();
  for (HandleId id : colliders_) {
    auto* c = componentCast<Collider>(e.core().objects.resolveComponent(id));
    if (!c || world_.motion(c->id_) != Motion::Dynamic) continue;
    Pose p = world_.pose(c->id_);
    GameObject o = c->gameObject();
    o.setPositionAndRotation(p.position, p.rotation);
    // The object now matches the body; only a later move by game code should teleport it.
    c->syncedVersion_ = o.transformVersion();
  }
}

Collider* PhysicsSystem::colliderOf(uint64_t userData) const {
  return componentCast<Collider>(
      Engine::current().core().objects.resolveComponent(unpackHandle(userData)));
}

// Tells both objects of each contact, A first. The event's normal and velocity are given as A sees
// them, so B gets them negated: a normal of (0, 1, 0) for A arrives as (0, -1, 0) for B.
void PhysicsSystem::afterPhysicsStep() {
  Engine& e = Engine::current();
  for (const ContactEvent& ev : world_.takeContacts()) {
    // Every callback may destroy either side, so both are resolved again before each call.
    auto deliver = [&](uint64_t self, uint64_t other, bool flip) {
      Collider* s = colliderOf(self);
      // The receiver may have been destroyed by an earlier event or by the other side's callbacks.
      if (!s) return;
      e.core().objects.forEachLiveComponent(s->gameObject(), [&](Component& comp) {
        Collider* me = colliderOf(self);
        Collider* them = colliderOf(other);
        // Once either collider is gone, the receiver's remaining components are passed over.
        if (!me || !them) return;
        if (ev.type == ContactEvent::Type::TriggerEnter) {
          comp.onTriggerEnter(*them);
        } else {
          float sign = flip ? -1.f : 1.f;
          Collision col{
              me, them, them->gameObject(), ev.point, ev.normal * sign, ev.relativeVelocity * sign};
          comp.onCollisionEnter(col);
        }
      });
    };
    deliver(ev.userDataA, ev.userDataB, false);
    deliver(ev.userDataB, ev.userDataA, true);
  }
}

// A hit whose collider no longer resolves counts as a miss; the ray is not continued to whatever
// lies behind it.
std::optional<RaycastHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 uint32_t layerMask) {
  sync();
  auto hit = world_.raycast(origin, direction, maxDistance, layerMask);
  if (!hit) return std::nullopt;
  Collider* c = colliderOf(hit->userData);
  if (!c) return std::nullopt;
  return RaycastHit{hit->point, hit->normal, hit->distance, c, c->gameObject()};
}

// Returns raw pointers, good only until the colliders are destroyed; keep handles for longer use.
std::vector<Collider*> PhysicsSystem::overlapSphere(Vec3 center, float radius, uint32_t layerMask) {
  sync();
  std::vector<Collider*> out;
  for (ColliderId id : world_.overlapSphere(center, radius, layerMask))
    if (Collider* c = colliderOf(world_.userData(id))) out.push_back(c);
  return out;
}

namespace Physics {

// Without a PhysicsSystem every ray misses, so callers need no check of their own.
std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                  uint32_t layerMask) {
  PhysicsSystem* s = currentSystem<PhysicsSystem>();
  return s ? s->raycast(origin, direction, maxDistance, layerMask) : std::nullopt;
}

std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t layerMask) {
  PhysicsSystem* s = currentSystem<PhysicsSystem>();
  return s ? s->overlapSphere(center, radius, layerMask) : std::vector<Collider*>{};
}
}  // namespace Physics

}  // namespace engine
