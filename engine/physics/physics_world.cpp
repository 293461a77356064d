// ColliderSlot lifetime, poses and per-collider settings.
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/physics_log.h"
#include "engine/physics/internal/world_impl.h"

namespace engine {

namespace {

constexpr float kGravity = -9.81f;
// The usual editor default; Bullet's own damping is off so our linear drag rule is the only one.
constexpr float kAngularDamping = 0.05f;

bool validLayer(int layer) {
  return layer >= 0 && layer < kLayerCount;
}

// Exact comparison with no tolerance. A quaternion and its negation count as different although
// they rotate alike, which costs setPose a redundant update and nothing more.
bool samePose(const Pose& a, const Pose& b) {
  return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

}  // namespace

PhysicsWorld::Impl::Impl() {
  if (shortcutOn(Shortcut::SphereBox)) config.installSphereBox(dispatcher);
  world.setGravity(btVector3(0, kGravity, 0));
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  // Static colliders update their bounds when moved; nothing else needs a per-step refresh.
  world.setForceUpdateAllAabbs(false);
}

// Bodies leave the world here, while both still exist. The slots vector is declared after the
// world and so destroyed before it, which would leave the world holding pointers to freed bodies.
PhysicsWorld::Impl::~Impl() {
  for (ColliderSlot& c : slots) {
    if (c.alive) removeFromWorld(c);
  }
}

// With slot 3 at generation 1, removal bumps it to 2, so an old id {3, 1} gives null even after
// the slot is reused. The pointer lasts until addCollider grows the vector.
ColliderSlot* PhysicsWorld::Impl::get(ColliderId id) {
  if (id.gen == 0 || id.index >= slots.size()) return nullptr;
  ColliderSlot& c = slots[id.index];
  return c.alive && c.gen == id.gen ? &c : nullptr;
}

const ColliderSlot* PhysicsWorld::Impl::get(ColliderId id) const {
  return const_cast<Impl*>(this)->get(id);
}

// Works for bodies made by addCollider, whose user index is their slot index. The generation is
// the slot's current one.
ColliderId PhysicsWorld::Impl::idOf(const btCollisionObject* obj) const {
  auto index = static_cast<uint32_t>(obj->getUserIndex());
  return {index, slots[index].gen};
}

// The centre offset turns with the owner, even for characters, whose capsule itself does not. At
// position (1, 0, 0), with a scaled centre of (0, 1, 0) and 90 degrees about z, the offset becomes
// (-1, 0, 0) and the body sits at the origin.
btTransform PhysicsWorld::Impl::bodyTransform(const ColliderSlot& c, const Pose& p) const {
  Quat rot = glm::normalize(p.rotation);
  btTransform t;
  // Characters stay upright whatever way their owner faces.
  t.setRotation(c.options.motion == Motion::Character ? btQuaternion::getIdentity() : toBt(rot));
  t.setOrigin(toBt(p.position + rot * scaledCenter(c.desc, p.scale)));
  return t;
}

// Undoes bodyTransform for Dynamic bodies: the offset is turned by the body's rotation and
// subtracted. Scale comes from the stored pose, as a Bullet body has none.
Pose PhysicsWorld::Impl::poseFromBody(const ColliderSlot& c) const {
  if (c.options.motion != Motion::Dynamic) return c.pose;
  const btTransform& t = c.body->getWorldTransform();
  Pose p = c.pose;
  p.rotation = toQuat(t.getRotation());
  p.position = toVec3(t.getOrigin()) - p.rotation * scaledCenter(c.desc, p.scale);
  return p;
}

void PhysicsWorld::Impl::applyMotion(ColliderSlot& c) {
  btRigidBody& b = *c.body;
  bool dynamic = c.options.motion == Motion::Dynamic;
  btVector3 inertia(0, 0, 0);
  if (dynamic) c.shape->calculateLocalInertia(c.mass, inertia);
  // setMassProps rewrites the static flag, so the flags are set after it.
  b.setMassProps(dynamic ? c.mass : 0.f, inertia);
  // Clears just the three flags decided below, so a former motion or trigger state does not linger
  // and other flags survive.
  int flags = b.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  switch (c.options.motion) {
    case Motion::Static:
      flags |= btCollisionObject::CF_STATIC_OBJECT;
      break;
    case Motion::Kinematic:
    case Motion::Character:
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      // Kept awake, since Bullet neither derives a sleeping kinematic body's velocity nor, with
      // forced updates off, refreshes its box.
      b.forceActivationState(DISABLE_DEACTIVATION);
      break;
    case Motion::Dynamic:
      // Forced because a plain setActivationState cannot leave DISABLE_DEACTIVATION, which a
      // formerly Kinematic body still carries.
      b.forceActivationState(ACTIVE_TAG);
      b.setDeactivationTime(0);
      break;
  }
  if (c.options.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.setCollisionFlags(flags);
  b.updateInertiaTensor();
  b.setDamping(0, kAngularDamping);
  bool gravity = dynamic && c.useGravity;
  // Without this flag addRigidBody would give a Dynamic body the world's gravity again, undoing
  // useGravity = false.
  b.setFlags(gravity ? b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                     : b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.setGravity(gravity ? world.getGravity() : btVector3(0, 0, 0));
  if (!dynamic) {
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
  }
}

// A non-null broadphase handle means the body is already in the world, so repeated calls do
// nothing. The layer becomes one group bit, layer 3 giving 8, and the mask of -1 leaves layer
// rules to the pair filter.
void PhysicsWorld::Impl::addToWorld(ColliderSlot& c) {
  if (!c.enabled || c.body->getBroadphaseHandle()) return;
  // Kinematic speed comes from the last two transforms; an old one would fling what it touches.
  c.body->setInterpolationWorldTransform(c.body->getWorldTransform());
  world.addRigidBody(c.body.get(), static_cast<int>(1u << c.options.layer), -1);
  // addRigidBody makes the proxy with the shape's bare box; this widens it by the contact
  // threshold. Static bodies get no per-step refresh that would do it later.
  world.updateSingleAabb(c.body.get());
}

void PhysicsWorld::Impl::removeFromWorld(ColliderSlot& c) {
  if (c.body->getBroadphaseHandle()) world.removeRigidBody(c.body.get());
}

// A disabled collider just gets its new settings here, as addToWorld returns early for it.
void PhysicsWorld::Impl::readd(ColliderSlot& c) {
  removeFromWorld(c);
  applyMotion(c);
  addToWorld(c);
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::addCollider(const ShapeDesc& shape, const Pose& worldPose,
                                     const ColliderOptions& options) {
  if (!validLayer(options.layer)) {
    logPhysicsProblemOnce("collider layer must be 0..31");
    return {};
  }
  if (options.motion == Motion::Character && shape.kind != ShapeKind::Capsule) {
    logPhysicsProblemOnce("a character collider must be a capsule");
    return {};
  }
  if (options.motion == Motion::Dynamic && shape.kind == ShapeKind::Mesh) {
    logPhysicsProblemOnce("mesh colliders cannot be dynamic");
    return {};
  }
  // Everything that can be refused is settled before a slot is taken, so a failure leaves the
  // slots and counts unchanged.
  BuiltShape built = buildShape(shape, worldPose.scale, impl_->meshes);
  if (!built.shape) return {};

  uint32_t index;
  if (!impl_->freeSlots.empty()) {
    index = impl_->freeSlots.back();
    impl_->freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(impl_->slots.size());
    // Growth may move the slots and invalidate references to them. The bodies are heap-allocated,
    // so Bullet's pointers to them stay good.
    impl_->slots.emplace_back();
  }
  ColliderSlot& c = impl_->slots[index];
  c.alive = true;
  c.enabled = true;
  c.desc = shape;
  c.pose = worldPose;
  c.options = options;
  // A reused slot still holds its last occupant's values, hence the resets. The generation is left
  // alone, as it tells old ids from the new one.
  c.mass = 1.f;
  c.linearDrag = 0.f;
  c.useGravity = true;
  c.character = {};
  c.grounded = false;
  c.velocityBeforeStep = btVector3(0, 0, 0);
  c.mesh = std::move(built.mesh);
  c.shape = std::move(built.shape);
  c.body = std::make_unique<btRigidBody>(
      btRigidBody::btRigidBodyConstructionInfo(0, nullptr, c.shape.get()));
  c.body->setUserIndex(static_cast<int>(index));
  // Set before entering the world, because addToWorld copies this transform as the previous one
  // and the broadphase box is computed from it.
  c.body->setWorldTransform(impl_->bodyTransform(c, worldPose));
  impl_->applyMotion(c);
  impl_->addToWorld(c);
  ++impl_->liveCount;
  if (options.motion == Motion::Dynamic) ++impl_->dynamicCount;
  return {index, c.gen};
}

void PhysicsWorld::removeCollider(ColliderId id) {
  ColliderSlot* c = impl_->get(id);
  if (!c) return;
  impl_->removeFromWorld(*c);
  if (c->options.motion == Motion::Dynamic) --impl_->dynamicCount;
  impl_->tracker.forget(id.index);
  // The body points to the shape and the shape may use the mesh, so they are freed in that order,
  // after the body has left the world.
  c->body.reset();
  c->shape.reset();
  c->mesh.reset();
  c->desc = {};
  c->alive = false;
  // Generation 0 is the null id, so a wrap from 0xffffffff goes on to 1.
  if (++c->gen == 0) c->gen = 1;
  impl_->freeSlots.push_back(id.index);
  --impl_->liveCount;
}

bool PhysicsWorld::isValid(ColliderId id) const {
  return impl_->get(id) != nullptr;
}
std::size_t PhysicsWorld::colliderCount() const {
  return impl_->liveCount;
}
std::size_t PhysicsWorld::dynamicCount() const {
  return impl_->dynamicCount;
}

void PhysicsWorld::setPose(ColliderId id, const Pose& worldPose) {
  ColliderSlot* c = impl_->get(id);
  // Compares with the simulated pose for Dynamic bodies, so writing back the pose just read does
  // not wake or teleport them.
  if (!c || samePose(impl_->poseFromBody(*c), worldPose)) return;
  if (worldPose.scale != c->pose.scale) {
    BuiltShape built = buildShape(c->desc, worldPose.scale, impl_->meshes);
    if (built.shape) {
      // Dropping the pair algorithms first: they may hold on to the old shape.
      if (btBroadphaseProxy* proxy = c->body->getBroadphaseHandle()) {
        impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &impl_->dispatcher);
      }
      // The body is switched to the new shape first, since the next assignment frees the old one.
      // The old mesh goes last, after the shape built on it.
      c->body->setCollisionShape(built.shape.get());
      c->shape = std::move(built.shape);
      c->mesh = std::move(built.mesh);
      // Mass stays but inertia follows size: a 1 kg sphere growing from radius 0.5 to 1 goes from
      // 0.1 to 0.4.
      if (c->options.motion == Motion::Dynamic) {
        btVector3 inertia(0, 0, 0);
        c->shape->calculateLocalInertia(c->mass, inertia);
        c->body->setMassProps(c->mass, inertia);
        c->body->updateInertiaTensor();
      }
    }
  }
  c->pose = worldPose;
  c->grounded = false;  // a teleported character has to find its ground again
  btTransform t = impl_->bodyTransform(*c, worldPose);
  c->body->setWorldTransform(t);
  // Kinematic and Character bodies keep their previous transform, from which Bullet derives the
  // speed that pushes others: 0.1 m in a 0.02 s step is 5 m/s. For the other two a move is a jump
  // without speed.
  if (c->options.motion == Motion::Static || c->options.motion == Motion::Dynamic) {
    c->body->setInterpolationWorldTransform(t);
  }
  if (c->options.motion == Motion::Dynamic) c->body->activate(true);
  if (c->body->getBroadphaseHandle()) impl_->world.updateSingleAabb(c->body.get());
}

Pose PhysicsWorld::pose(ColliderId id) const {
  const ColliderSlot* c = impl_->get(id);
  return c ? impl_->poseFromBody(*c) : Pose{};
}

// Disabling keeps the slot, body and settings, so ids stay valid and the counts do not change.
void PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
  ColliderSlot* c = impl_->get(id);
  if (!c || c->enabled == enabled) return;
  c->enabled = enabled;
  if (enabled) {
    impl_->addToWorld(*c);
    // The body may have been asleep when it was disabled, and its surroundings may have changed
    // since.
    if (c->options.motion == Motion::Dynamic) c->body->activate(true);
  } else {
    impl_->removeFromWorld(*c);
  }
}

bool PhysicsWorld::isEnabled(ColliderId id) const {
  const ColliderSlot* c = impl_->get(id);
  return c && c->enabled;
}

void PhysicsWorld::setTrigger(ColliderId id, bool isTrigger) {
  ColliderSlot* c = impl_->get(id);
  if (!c || c->options.isTrigger == isTrigger) return;
  c->options.isTrigger = isTrigger;
  impl_->readd(*c);
}

bool PhysicsWorld::isTrigger(ColliderId id) const {
  const ColliderSlot* c = impl_->get(id);
  return c && c->options.isTrigger;
}

void PhysicsWorld::setLayer(ColliderId id, int layer) {
  ColliderSlot* c = impl_->get(id);
  if (!c || c->options.layer == layer) return;
  if (!validLayer(layer)) {
    logPhysicsProblemOnce("collider layer must be 0..31");
    return;
  }
  c->options.layer = layer;
  impl_->readd(*c);
}

int PhysicsWorld::layer(ColliderId id) const {
  const ColliderSlot* c = impl_->get(id);
  return c ? c->options.layer : 0;
}

void PhysicsWorld::setUserData(ColliderId id, uint64_t userData) {
  if (ColliderSlot* c = impl_->get(id)) c->options.userData = userData;
}

uint64_t PhysicsWorld::userData(ColliderId id) const {
  const ColliderSlot* c = impl_->get(id);
  return c ? c->options.userData : 0;
}

Motion PhysicsWorld::motion(ColliderId id) const {
  const ColliderSlot* c = impl_->get(id);
  return c ? c->options.motion : Motion::Static;
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
  if (!validLayer(layerA) || !validLayer(layerB)) {
    logPhysicsProblemOnce("collision layers must be 0..31");
    return;
  }
  if (impl_->filter.layersCollide(layerA, layerB) == collide) return;
  // The filter changes first, so the pairs made while re-adding follow the new rule. Each live
  // collider on either layer is re-added, which costs more the fuller the layers are.
  impl_->filter.setLayerCollision(layerA, layerB, collide);
  for (ColliderSlot& c : impl_->slots) {
    if (c.alive && (c.options.layer == layerA || c.options.layer == layerB)) impl_->readd(c);
  }
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
  return validLayer(layerA) && validLayer(layerB) && impl_->filter.layersCollide(layerA, layerB);
}

}  // namespace engine
