// Value types of the physics world: collider ids, shapes, poses, options, query results and
// contact events. Units are metres, seconds and kilograms; angles are degrees.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Names one collider of a PhysicsWorld. gen 0 is the null id. An id reads invalid once its
// collider is removed; a reused slot gets a new generation, so stale ids never alias.
struct ColliderId {
  uint32_t index = 0;
  uint32_t gen = 0;

  explicit operator bool() const { return gen != 0; }
  friend bool operator==(ColliderId, ColliderId) = default;
};

inline constexpr int kLayerCount = 32;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr uint32_t kDefaultRaycastMask = kAllLayers & ~(1u << kIgnoreRaycastLayer);

// Triangles of a static mesh collider, three indices per triangle. Shared and immutable so that
// colliders built from the same mesh share one acceleration tree.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
};

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// A collider's shape in the collider's local frame. The pose's scale applies to it: boxes and
// meshes scale per axis; spheres take the largest axis; capsules scale height by y and radius by
// the larger of x and z.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center{0.f};  // offset from the pose position, in local (scaled, rotated) space
  Vec3 halfExtents{0.5f};
  float radius = 0.5f;
  float height = 2.f;  // capsule: total height along local y, caps included
  std::shared_ptr<const TriangleMesh> mesh;

  static ShapeDesc box(Vec3 halfExtents, Vec3 center = Vec3(0.f)) {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.halfExtents = halfExtents;
    d.center = center;
    return d;
  }
  static ShapeDesc sphere(float radius, Vec3 center = Vec3(0.f)) {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.radius = radius;
    d.center = center;
    return d;
  }
  static ShapeDesc capsule(float radius, float height, Vec3 center = Vec3(0.f)) {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.radius = radius;
    d.height = height;
    d.center = center;
    return d;
  }
  static ShapeDesc triangleMesh(std::shared_ptr<const TriangleMesh> mesh, Vec3 center = Vec3(0.f)) {
    ShapeDesc d;
    d.kind = ShapeKind::Mesh;
    d.mesh = std::move(mesh);
    d.center = center;
    return d;
  }
};

struct Pose {
  Vec3 position{0.f};
  Quat rotation = identityQuat();
  Vec3 scale{1.f};
};

// Static: scenery, rarely moved. Kinematic: moved by code each step, pushes dynamic bodies.
// Dynamic: simulated rigid body. Character: upright capsule moved by moveCharacter.
enum class Motion { Static, Kinematic, Dynamic, Character };

struct ColliderOptions {
  bool isTrigger = false;
  int layer = 0;  // 0..31
  Motion motion = Motion::Static;
  uint64_t userData = 0;
};

// Limits of a character's sweep-and-slide. The skin is the gap kept to every surface.
struct CharacterSettings {
  float stepOffset = 0.3f;
  float slopeLimit = 45.f;  // steepest walkable slope, degrees from horizontal
  float skinWidth = 0.02f;
  // Narrow-phase tests whose every input matches one of the last move are answered from it;
  // off only to check that both ways agree.
  bool reuseAnswers = true;
};

struct MoveResult {
  Vec3 moved{0.f};  // displacement actually achieved
  bool grounded = false;
  bool hitSides = false;
  bool hitAbove = false;
  bool hitBelow = false;
  int reusedAnswers = 0;  // narrow-phase tests answered from the last move
};

struct RayHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
  ColliderId collider;
  uint64_t userData = 0;
};

// One event of a step. TriggerEnter: `a` is the trigger, `b` the collider that entered.
// CollisionEnter: `a` is a Dynamic body, `b` what it touched. `point` lies on b's surface and
// `normal` points from there towards a; `relativeVelocity` is a's velocity minus b's just before
// the step that found the contact.
struct ContactEvent {
  enum class Type { TriggerEnter, CollisionEnter };
  Type type = Type::TriggerEnter;
  ColliderId a;
  ColliderId b;
  uint64_t userDataA = 0;
  uint64_t userDataB = 0;
  Vec3 point{0.f};
  Vec3 normal{0.f};
  Vec3 relativeVelocity{0.f};
};

}  // namespace engine
