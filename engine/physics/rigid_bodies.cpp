// Dynamic bodies, the fixed step and the contact events it produces.
#include <algorithm>
#include <utility>

#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/physics_log.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// Null both when the id finds no collider and when the collider isn't Dynamic, so the callers
// below quietly do nothing in either case.
ColliderSlot* dynamicBody(PhysicsWorld::Impl& w, ColliderId id) {
  ColliderSlot* c = w.get(id);
  return c && c->options.motion == Motion::Dynamic ? c : nullptr;
}

}  // namespace

bool PhysicsWorld::makeDynamic(ColliderId id, float mass, float linearDrag, bool useGravity) {
  ColliderSlot* c = impl_->get(id);
  if (!c) return false;
  // Written as a negated comparison so that a NaN mass is refused along with zero and negative
  // ones. The check comes before any change, so a refused collider keeps its motion and settings.
  if (!(mass > 0.f) || c->desc.kind == ShapeKind::Mesh) {
    logPhysicsProblemOnce("a dynamic body needs a positive mass and a non-mesh shape");
    return false;
  }
  // Counted only on the change to Dynamic: a second call with a new mass must not count the body
  // twice, as makeKinematic takes off just one.
  if (c->options.motion != Motion::Dynamic) ++impl_->dynamicCount;
  c->options.motion = Motion::Dynamic;
  c->mass = mass;
  c->linearDrag = std::max(0.f, linearDrag);
  c->useGravity = useGravity;
  c->body->setWorldTransform(impl_->bodyTransform(*c, c->pose));
  impl_->readd(*c);
  // A call on a body that is already dynamic stops it too, since both velocities are zeroed
  // whatever the motion was before.
  c->body->setLinearVelocity(btVector3(0, 0, 0));
  c->body->setAngularVelocity(btVector3(0, 0, 0));
  return true;
}

void PhysicsWorld::makeKinematic(ColliderId id) {
  ColliderSlot* c = dynamicBody(*impl_, id);
  if (!c) return;
  // The simulation moves the Bullet body, so the place it reached is read back before the collider
  // turns Kinematic.
  c->pose = impl_->poseFromBody(*c);
  c->options.motion = Motion::Kinematic;
  --impl_->dynamicCount;
  impl_->readd(*c);
}

void PhysicsWorld::setVelocity(ColliderId id, Vec3 velocity) {
  if (ColliderSlot* c = dynamicBody(*impl_, id)) {
    c->body->setLinearVelocity(toBt(velocity));
    // Bullet doesn't move a sleeping body, so without the wake-up the new velocity would have no
    // effect while it sleeps.
    c->body->activate(true);
  }
}

Vec3 PhysicsWorld::velocity(ColliderId id) const {
  const ColliderSlot* c = impl_->get(id);
  return c ? toVec3(c->body->getLinearVelocity()) : Vec3(0.f);
}

void PhysicsWorld::addImpulse(ColliderId id, Vec3 impulse) {
  if (ColliderSlot* c = dynamicBody(*impl_, id)) {
    c->body->applyCentralImpulse(toBt(impulse));
    c->body->activate(true);
  }
}

void PhysicsWorld::setUseGravity(ColliderId id, bool useGravity) {
  ColliderSlot* c = impl_->get(id);
  // An unchanged setting returns early, so repeating it doesn't wake a sleeping body.
  if (!c || c->useGravity == useGravity) return;
  c->useGravity = useGravity;
  if (c->options.motion == Motion::Dynamic) {
    impl_->applyMotion(*c);
    c->body->activate(true);
  }
}

void PhysicsWorld::setLinearDrag(ColliderId id, float linearDrag) {
  // Nothing is passed to Bullet: step() reads the drag from the slot. A negative drag would make
  // the factor there exceed 1 and speed the body up, hence the clamp.
  if (ColliderSlot* c = impl_->get(id)) c->linearDrag = std::max(0.f, linearDrag);
}

void PhysicsWorld::step(float dt) {
  if (!(dt > 0.f)) return;
  btAlignedObjectArray<btRigidBody*>& moving = impl_->world.getNonStaticRigidBodies();
  for (int i = 0; i < moving.size(); ++i) {
    btRigidBody* b = moving[i];
    // Bullet's list of non-static bodies holds kinematic ones too; drag isn't for them.
    if (b->isStaticOrKinematicObject()) continue;
    ColliderSlot& c = impl_->colliderOf(b);
    btVector3 v = b->getLinearVelocity();
    if (c.linearDrag > 0.f && b->isActive()) {
      // With drag 2 and dt 0.02 the factor is 0.96. With drag 60 it would be -0.2 and reverse the
      // body, so it stops at 0.
      v *= std::max(0.f, 1.f - c.linearDrag * dt);
      b->setLinearVelocity(v);
    }
    // Saved after drag but before the solver, which changes the velocity on impact; collectEvents
    // needs the speed at which the bodies met.
    c.velocityBeforeStep = v;
  }
  // One step of exactly dt: the engine owns the fixed-step clock.
  impl_->world.stepSimulation(dt, 0, dt);
  impl_->collectEvents(impl_->tracker.update(impl_->dispatcher));
}

std::vector<ContactEvent> PhysicsWorld::takeContacts() {
  // Events pile up over several steps until taken; the exchange leaves an empty list for the next
  // ones.
  return std::exchange(impl_->events, {});
}

void PhysicsWorld::Impl::collectEvents(const std::vector<NewTouch>& touches) {
  auto velocityOf = [](const ColliderSlot& c) {
    return c.options.motion == Motion::Dynamic ? c.velocityBeforeStep : c.body->getLinearVelocity();
  };
  for (const NewTouch& t : touches) {
    const ColliderSlot* a = &colliderOf(t.a);
    const ColliderSlot* b = &colliderOf(t.b);
    ContactEvent e;
    bool swap;
    if (a->options.isTrigger || b->options.isTrigger) {
      e.type = ContactEvent::Type::TriggerEnter;
      // The trigger becomes a; when both are triggers the order stays as it came.
      swap = !a->options.isTrigger;
    } else {
      e.type = ContactEvent::Type::CollisionEnter;
      swap = a->options.motion != Motion::Dynamic;
    }
    btVector3 normal = t.normalOnB;
    btVector3 point = t.pointOnB;
    if (swap) {
      std::swap(a, b);
      // The normal belongs to b's surface. Once the old a is the new b, the normal must turn round
      // and the point must come from the old a's side.
      normal = -normal;
      point = t.pointOnA;
    }
    e.a = {static_cast<uint32_t>(a->body->getUserIndex()), a->gen};
    e.b = {static_cast<uint32_t>(b->body->getUserIndex()), b->gen};
    e.userDataA = a->options.userData;
    e.userDataB = b->options.userData;
    e.point = toVec3(point);
    e.normal = toVec3(normal);
    e.relativeVelocity = toVec3(velocityOf(*a) - velocityOf(*b));
    events.push_back(e);
  }
}

}  // namespace engine
