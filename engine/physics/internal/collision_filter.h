// Decides which collider pairs Bullet tests: the layer matrix plus our motion rules. Two static
// colliders never pair; two solid colliders pair only when one is Dynamic; triggers pair with any
// solid collider. Each collider's broadphase group is the bit of its layer.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine {

class PairFilter : public btOverlapFilterCallback {
 public:
  PairFilter() { masks_.fill(0xffffffffu); }
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const { return (masks_[a] >> b) & 1u; }
  uint32_t layerMask(int layer) const { return masks_[layer]; }

 private:
  std::array<uint32_t, 32> masks_;
};

// Keeps testing trigger pairs whose members sleep, so a trigger created or enabled around a
// resting body still sees it.
class EngineDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

inline int layerOfGroup(int group) {
  return std::countr_zero(static_cast<uint32_t>(group)) & 31;
}

}  // namespace engine
