// Ray casts and overlap tests against enabled, solid colliders.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_impl.h"

namespace engine {

namespace {

// Layer bits live in the broadphase group, so the mask test costs one AND per candidate.
bool solidInMask(const btBroadphaseProxy* proxy, int mask) {
  if ((proxy->m_collisionFilterGroup & mask) == 0) return false;
  return static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, int mask)
      : ClosestRayResultCallback(from, to) {
    m_collisionFilterMask = mask;
    // Bullet's default ray-convex test is approximate: centimetres off at grazing angles and
    // normals tilted by a degree, too coarse for hit zones. The exact one costs about twice.
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return solidInMask(proxy, m_collisionFilterMask);
  }
};

// The solid colliders whose boxes the ray passes through, with the fraction of the ray at which
// it enters each box.
struct RayCandidates : btBroadphaseRayCallback {
  RayCandidates(const btVector3& rayFrom, const btVector3& to, int rayMask)
      : from(rayFrom), mask(rayMask) {
    btVector3 dir = to - rayFrom;
    span = dir;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0;
      spanInverse[i] = span[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / span[i];
    }
    m_lambda_max = dir.dot(span);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (!solidInMask(proxy, mask)) return true;
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
      btScalar a = (proxy->m_aabbMin[i] - from[i]) * spanInverse[i];
      btScalar b = (proxy->m_aabbMax[i] - from[i]) * spanInverse[i];
      if (a > b) std::swap(a, b);
      enter = std::max(enter, a);
      leave = std::min(leave, b);
    }
    // The broadphase's own test passed; a box missed here by rounding is tested all the same.
    if (enter > leave) enter = leave;
    found.push_back({enter, static_cast<const btCollisionObject*>(proxy->m_clientObject)});
    return true;
  }
  struct Found {
    btScalar enter;
    const btCollisionObject* object;
  };
  btVector3 from, span, spanInverse;
  int mask;
  std::vector<Found> found;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  explicit OverlapCallback(int mask) { m_collisionFilterMask = mask; }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return solidInMask(proxy, m_collisionFilterMask);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (cp.getDistance() > 0.f) return 0;
    const btCollisionObject* other =
        a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
    if (hits.empty() || hits.back() != other) hits.push_back(other);
    return 0;
  }
  const btCollisionObject* probe = nullptr;
  std::vector<const btCollisionObject*> hits;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            uint32_t layerMask) const {
  float len = glm::length(direction);
  if (!(len > 1e-12f) || !(maxDistance > 0.f)) return std::nullopt;
  // Far enough for any level, near enough for float precision in the hit fraction.
  float reach = std::min(maxDistance, 1e6f);
  btVector3 from = toBt(origin);
  btVector3 to = from + toBt(direction / len) * reach;
  RayCallback cb(from, to, static_cast<int>(layerMask));
  // Bullet tests every collider whose box meets the ray. Tested nearest box first, the search can
  // stop at the first box that starts beyond the closest hit so far: a hit lies inside its
  // collider's box, so nothing further on can come closer. Same answer, far fewer exact tests
  // where colliders crowd along the ray.
  RayCandidates candidates(from, to, static_cast<int>(layerMask));
  impl_->broadphase.rayTest(from, to, candidates);
  std::stable_sort(candidates.found.begin(), candidates.found.end(),
                   [](const auto& a, const auto& b) { return a.enter < b.enter; });
  const btTransform fromT(btQuaternion::getIdentity(), from);
  const btTransform toT(btQuaternion::getIdentity(), to);
  // Slack for rounding in the box test; it only ever costs an extra exact test.
  constexpr btScalar kSlack = btScalar(1e-4);
  for (const auto& c : candidates.found) {
    if (c.enter > cb.m_closestHitFraction + kSlack) break;
    btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(c.object),
                                    c.object->getCollisionShape(), c.object->getWorldTransform(),
                                    cb);
  }
  if (!cb.hasHit()) return std::nullopt;
  RayHit hit;
  hit.point = toVec3(cb.m_hitPointWorld);
  hit.normal = toVec3(cb.m_hitNormalWorld.normalized());
  hit.distance = cb.m_closestHitFraction * reach;
  hit.collider = impl_->idOf(cb.m_collisionObject);
  hit.userData = impl_->colliderOf(cb.m_collisionObject).options.userData;
  return hit;
}

std::vector<ColliderId> PhysicsWorld::overlapSphere(Vec3 center, float radius,
                                                    uint32_t layerMask) const {
  std::vector<ColliderId> out;
  if (!(radius > 0.f)) return out;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCallback cb(static_cast<int>(layerMask));
  cb.probe = &probe;
  impl_->world.contactTest(&probe, cb);
  out.reserve(cb.hits.size());
  for (const btCollisionObject* obj : cb.hits)
    out.push_back(impl_->idOf(obj));
  std::sort(out.begin(), out.end(), [](ColliderId x, ColliderId y) { return x.index < y.index; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace engine
