// The low-level physics world: colliders, rigid bodies, character capsules, contact events and
// queries, all addressed by ColliderId. Gravity is -9.81 m/s^2 on y. Not thread-safe.
//
// Calls with a stale or null id do nothing and getters return neutral values (zero, false,
// identity), so callers may hold ids of removed colliders without crashing.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Returns the null id (and logs) for a shape it cannot build: non-positive sizes, an empty or
  // broken mesh, a mesh on a Dynamic collider, a Character that is not a capsule. A Dynamic
  // collider added here gets mass 1, no drag and gravity; use makeDynamic to choose.
  ColliderId addCollider(const ShapeDesc& shape, const Pose& worldPose,
                         const ColliderOptions& options = {});
  void removeCollider(ColliderId id);
  bool isValid(ColliderId id) const;
  std::size_t colliderCount() const;
  // How many colliders are Dynamic now.
  std::size_t dynamicCount() const;

  // Static, Kinematic, Character: moves the collider there (kinematic motion pushes dynamic
  // bodies). Dynamic: teleports the body, keeping its velocity. Free when nothing changed;
  // a changed scale rebuilds the shape.
  void setPose(ColliderId id, const Pose& worldPose);
  // For Dynamic bodies the simulated pose, otherwise the last pose set.
  Pose pose(ColliderId id) const;

  // A disabled collider is out of the world: no contacts, no queries, no simulation.
  void setEnabled(ColliderId id, bool enabled);
  bool isEnabled(ColliderId id) const;
  void setTrigger(ColliderId id, bool isTrigger);
  bool isTrigger(ColliderId id) const;
  void setLayer(ColliderId id, int layer);
  int layer(ColliderId id) const;
  void setUserData(ColliderId id, uint64_t userData);
  uint64_t userData(ColliderId id) const;
  Motion motion(ColliderId id) const;

  // Whether colliders of two layers touch physically (all pairs do by default). Queries ignore
  // this and use their own masks.
  void setLayerCollision(int layerA, int layerB, bool collide);
  bool layersCollide(int layerA, int layerB) const;

  // Turns a collider into a simulated rigid body (mass in kg > 0). Drag follows the usual game
  // convention: each step v *= max(0, 1 - drag * dt). Returns false for meshes and bad mass.
  bool makeDynamic(ColliderId id, float mass, float linearDrag = 0.f, bool useGravity = true);
  // Turns a Dynamic body back into a Kinematic collider at its current pose.
  void makeKinematic(ColliderId id);
  void setVelocity(ColliderId id, Vec3 velocity);
  Vec3 velocity(ColliderId id) const;
  void addImpulse(ColliderId id, Vec3 impulse);  // N*s, at the centre of mass
  void setUseGravity(ColliderId id, bool useGravity);
  void setLinearDrag(ColliderId id, float linearDrag);

  // Characters: capsules added with Motion::Character. moveCharacter sweeps the capsule by
  // `displacement` against solid colliders, sliding along walls, climbing steps up to
  // stepOffset and keeping to the ground on walkable slopes. The world applies no gravity to
  // characters: the caller adds its own fall to the displacement each move.
  void setCharacterSettings(ColliderId id, const CharacterSettings& settings);
  MoveResult moveCharacter(ColliderId id, Vec3 displacement);
  // Whether the last move ended standing on walkable ground.
  bool isGrounded(ColliderId id) const;

  // One fixed simulation step of dt seconds (the engine uses 0.02).
  void step(float dt);
  // Contact events of the steps since the last call, in detection order.
  std::vector<ContactEvent> takeContacts();

  // Closest hit on an enabled, solid collider on a layer in `layerMask`. A zero direction or
  // non-positive distance hits nothing; a ray starting inside a convex collider does not hit it.
  // Triangle meshes are hit from both sides.
  std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                uint32_t layerMask = kDefaultRaycastMask) const;
  // Every enabled, solid collider on a layer in `layerMask` whose shape meets the sphere.
  std::vector<ColliderId> overlapSphere(Vec3 center, float radius,
                                        uint32_t layerMask = kAllLayers) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
