// Binds scene objects to the physics world: builds colliders of enabled components, copies moved
// objects' poses in before each step, writes Dynamic bodies' poses out after it, and delivers
// contact events to the components of both objects. Physics:: helpers use the current engine's
// system and return nothing when there is none.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/system.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Collider;
class Rigidbody;

// May be kept: the collider and its object read as null once destroyed.
struct RaycastHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
  Ref<Collider> collider;
  GameObject gameObject;
};

class PhysicsSystem : public System {
 public:
  PhysicsWorld& world() { return world_; }

  void physicsStep(float dt) override;
  void afterPhysicsStep() override;

  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    uint32_t layerMask = kDefaultRaycastMask);
  std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers);

  // Engine-internal: colliders and bodies report their lifecycle here.
  void add(Collider& c);
  void remove(Collider& c);
  void rebuild(Collider& c);
  // Builds waiting colliders and copies the poses of objects that moved since in, in build order.
  void sync();
  void buildPending();
  // Builds the collider now if it waits, then copies its object's pose in when it moved.
  void syncOne(Collider& c);
  // Makes the collider Dynamic with the body's settings, or Kinematic again for a null body.
  void applyBody(Collider& c, const Rigidbody* body);
  Collider* colliderOf(uint64_t userData) const;
  // A body enabled now is applied at the next sync, after builders set its mass.
  void queueBody(const Rigidbody& body);

 private:
  void build(Collider& c);
  // A built collider asks the core to report its object's moves.
  void watch(const Collider& c, bool on);

  PhysicsWorld world_;
  std::vector<HandleId> colliders_;  // built, in build order
  std::vector<HandleId> pending_;
  std::vector<HandleId> pendingBodies_;
  uint64_t nextSyncOrder_ = 0;
  // Reused by sync: the objects that moved, then their colliders in build order.
  std::vector<HandleId> moved_;
  std::vector<std::pair<uint64_t, Collider*>> toSync_;
};

namespace Physics {
std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                  uint32_t layerMask = kDefaultRaycastMask);
std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers);
}  // namespace Physics

}  // namespace engine
