/*
 * Answers a ray test from a table of past answers and asks Bullet only when the slot holds no
 * entry for exactly these inputs. rayTest packs the ray, the object's place, the shape and the
 * flags into a key, hashes it to one slot, and on a mismatch runs Bullet's test with a Recorder,
 * whose outcome replaces the slot's entry. Remembered and fresh answers then reach the caller's
 * callback by the same path, so an entry must not depend on that callback's closest fraction.
 */
#include "engine/physics/internal/shortcuts/convex_ray_memo.h"

#include "engine/physics/internal/shortcuts/bullet_version.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine {

COMMANDO_CHECKED_AGAINST_BULLET("engine/physics/internal/shortcuts/convex_ray_memo.cpp");

namespace {

// Takes down what Bullet reports. Its closest fraction stays at 1, the most any callback starts
// from, so whatever Bullet reports here it reports to any callback still looking below it.
struct Recorder : btCollisionWorld::RayResultCallback {
  explicit Recorder(unsigned flags) { m_flags = flags; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    reported = true;
    fraction = r.m_hitFraction;
    normal = r.m_hitNormalLocal;
    return m_closestHitFraction;
  }
  bool reported = false;
  btScalar fraction = 0;
  btVector3 normal{0, 0, 0};
};

// Copies raw bits without a bounds check, so the puts in rayTest must add up to the key's 28
// words: 6 for the ray, 12 for the place, 3 + 3 + 3 for the shape (kind, margin and axis;
// dimensions; scale) and 1 for the flags.
struct KeyWriter {
  std::uint32_t* at;
  void put(btScalar v) { std::memcpy(at++, &v, sizeof v); }
  void put(int v) { std::memcpy(at++, &v, sizeof v); }
  void put(const btVector3& v) {
    put(v.x());
    put(v.y());
    put(v.z());
  }
};

}  // namespace

// The size must be a power of two because rayTest masks with size - 1: 0 becomes 1, 1000 becomes
// 1024.
ConvexRayMemo::ConvexRayMemo(std::size_t slots)
    : slots_(std::bit_ceil(std::max<std::size_t>(slots, 1))) {}

bool ConvexRayMemo::remembers(const btCollisionShape& shape) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
    case SPHERE_SHAPE_PROXYTYPE:
    case CAPSULE_SHAPE_PROXYTYPE:
      return true;
    default:
      return false;
  }
}

void ConvexRayMemo::rayTest(const btVector3& from, const btVector3& to,
                            const btCollisionObject& object,
                            btCollisionWorld::RayResultCallback& result) {
  const auto& shape = *static_cast<const btConvexInternalShape*>(object.getCollisionShape());
  const btTransform& place = object.getWorldTransform();
  static_assert(sizeof(btScalar) == sizeof(std::uint32_t));
  Key key;
  KeyWriter w{key.data()};
  w.put(from);
  w.put(to);
  for (int row = 0; row < 3; ++row)
    w.put(place.getBasis()[row]);
  w.put(place.getOrigin());
  w.put(shape.getShapeType());
  w.put(shape.getImplicitShapeDimensions());
  w.put(shape.getLocalScaling());
  w.put(shape.getMargin());
  w.put(shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE
            ? static_cast<const btCapsuleShape&>(shape).getUpAxis()
            : 0);
  w.put(static_cast<int>(result.m_flags));

  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  for (std::uint32_t word : key)
    h = (h ^ word) * 0xff51afd7ed558ccdull;
  // Multiplying carries bits only upwards; this folds the high ones down into the low bits that
  // pick the slot.
  h ^= h >> 29;
  Entry& e = slots_[static_cast<std::size_t>(h) & (slots_.size() - 1)];
  ++lookups_;
  if (e.used && e.key == key) {
    ++found_;
  } else {
    Recorder recorder(result.m_flags);
    const btTransform fromT(btQuaternion::getIdentity(), from);
    const btTransform toT(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(&object),
                                    object.getCollisionShape(), place, recorder);
    // A slot keeps one entry, so two keys that share it push each other out.
    e.key = key;
    e.used = true;
    e.reported = recorder.reported;
    e.fraction = recorder.fraction;
    e.normal = recorder.normal;
  }
  // Bullet reports a hit only below the callback's closest fraction so far.
  if (e.reported && e.fraction < result.m_closestHitFraction) {
    btCollisionWorld::LocalRayResult hit(&object, nullptr, e.normal, e.fraction);
    result.addSingleResult(hit, true);
  }
}

}  // namespace engine
