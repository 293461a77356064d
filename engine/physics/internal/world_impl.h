// Internals of PhysicsWorld shared by its source files: the Bullet world and the collider slots.
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/shortcuts.h"

#include "engine/physics/internal/collider_shapes.h"
#include "engine/physics/internal/collision_filter.h"
#include "engine/physics/internal/contact_tracker.h"
#include "engine/physics/internal/shortcuts/character_memo.h"
#include "engine/physics/internal/shortcuts/dynamics_world.h"
#include "engine/physics/internal/shortcuts/sphere_box_algorithm.h"
#include "engine/physics/physics_world.h"

namespace engine {

struct ColliderSlot {
  uint32_t gen = 1;
  bool alive = false;
  bool enabled = true;
  ShapeDesc desc;
  Pose pose;
  ColliderOptions options;
  float mass = 0.f;
  float linearDrag = 0.f;
  bool useGravity = true;
  CharacterSettings character;
  bool grounded = false;
  std::unique_ptr<CharacterMemo> memo;  // characters only, made on their first move
  btVector3 velocityBeforeStep{0, 0, 0};
  // Destruction runs bottom-up: the body goes before its shape, the shape before its mesh.
  std::shared_ptr<BvhMesh> mesh;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> body;
};

// A solid collider whose box a ray passes through: the fraction of the ray at which it enters the
// box, and the order in which the broadphase found it (ties keep that order).
struct RayCandidate {
  btScalar enter;
  uint32_t found;
  const btCollisionObject* object;
};

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  ColliderSlot* get(ColliderId id);
  const ColliderSlot* get(ColliderId id) const;
  ColliderId idOf(const btCollisionObject* obj) const;
  ColliderSlot& colliderOf(const btCollisionObject* obj) { return slots[obj->getUserIndex()]; }

  btTransform bodyTransform(const ColliderSlot& c, const Pose& p) const;
  Pose poseFromBody(const ColliderSlot& c) const;
  // Sets Bullet flags, mass and gravity for the collider's motion and trigger state.
  void applyMotion(ColliderSlot& c);
  void addToWorld(ColliderSlot& c);
  void removeFromWorld(ColliderSlot& c);
  // Pairs are filtered only when made, so a change to what pairs must re-enter the world.
  void readd(ColliderSlot& c);
  void collectEvents(const std::vector<NewTouch>& touches);

  EngineCollisionConfiguration config;
  EngineDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  EngineDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  MeshShapeCache meshes;
  ContactTracker tracker;
  std::vector<ColliderSlot> slots;
  std::vector<uint32_t> freeSlots;
  std::size_t liveCount = 0;
  std::size_t dynamicCount = 0;
  std::vector<ContactEvent> events;
  std::vector<RayCandidate> rayCandidates;  // storage reused by every ray
  // Shortcuts that run unless switched off (engine/core/shortcuts.h).
  const bool closedFormRays = shortcutOn(Shortcut::ClosedFormRays);
  const bool characterMemo = shortcutOn(Shortcut::CharacterMemo);
};

}  // namespace engine
