// Ray casts and overlap tests against enabled, solid colliders.
#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/shortcuts/closed_form_rays.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics_world.h"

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

// Collects the solid colliders whose boxes the ray passes through, with the fraction of the ray
// at which it enters each box.
struct RayCandidates : btBroadphaseRayCallback {
  RayCandidates(const btVector3& rayFrom, const btVector3& to, int rayMask,
                std::vector<RayCandidate>& out)
      : from(rayFrom), mask(rayMask), found(out) {
    btVector3 dir = to - rayFrom;
    span = dir;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0;
      spanInverse[i] = span[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / span[i];
    }
    m_lambda_max = dir.dot(span);
    found.clear();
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
    found.push_back({enter, static_cast<uint32_t>(found.size()),
                     static_cast<const btCollisionObject*>(proxy->m_clientObject)});
    return true;
  }
  btVector3 from, span, spanInverse;
  int mask;
  std::vector<RayCandidate>& found;
};

// Heap order that pops the nearest box first, ties in the order found.
bool entersLater(const RayCandidate& a, const RayCandidate& b) {
  return a.enter != b.enter ? a.enter > b.enter : a.found > b.found;
}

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

// Slack for rounding in the box test; it only ever costs an extra exact test.
constexpr btScalar kSlack = btScalar(1e-4);

// Bullet tests every collider whose box meets the ray. Tested nearest box first, the search can
// stop at the first box that starts beyond the closest hit so far: a hit lies inside its collider's
// box, so nothing further on can come closer. Same answer, far fewer exact tests where colliders
// crowd along the ray. Only boxes that the ray meets within `part` of its length are collected.
void castNearestFirst(PhysicsWorld::Impl& impl, const btVector3& from, const btVector3& to,
                      btScalar part, RayCallback& cb) {
  std::vector<RayCandidate>& found = impl.rayCandidates;
  RayCandidates candidates(from, to, cb.m_collisionFilterMask, found);
  if (part < 1) candidates.m_lambda_max *= part;
  impl.broadphase.rayTest(from, to, candidates);
  const btTransform fromT(btQuaternion::getIdentity(), from);
  const btTransform toT(btQuaternion::getIdentity(), to);
  // A heap rather than a sort: most rays stop after a few boxes of a long list.
  std::make_heap(found.begin(), found.end(), entersLater);
  for (auto end = found.end(); end != found.begin(); --end) {
    std::pop_heap(found.begin(), end, entersLater);
    const RayCandidate& c = *(end - 1);
    // Nothing reports below a hit at the very start: in a packed crowd the muzzle stands inside
    // several fellows' capsules at once, and the first of them settles the ray.
    if (c.enter > cb.m_closestHitFraction + kSlack || cb.m_closestHitFraction <= 0) break;
    if (impl.closedFormRays && closedFormRayShape(*c.object)) {
      closedFormRayTest(from, to, *c.object, cb);
    } else {
      btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(c.object),
                                      c.object->getCollisionShape(), c.object->getWorldTransform(),
                                      cb);
    }
  }
}

// A long ray mostly stops near its start: soldiers fire 100 m lines at a player a few metres off.
// The first try collects only the boxes the ray meets within a first part of its length. Its hit
// is the whole ray's when it lies clearly inside that part: the boxes left out start beyond the
// part (the broadphase's boxes hold the colliders' own), so the whole search would stop before
// them; a box the ray misses, which it also tests, holds nothing the ray can hit (Bullet widens
// every box by its contact threshold, 2 cm, and hits only within a millimetre). The broadphase
// walks its trees in a fixed order, so the boxes found keep their order and ties stay as they
// were. Otherwise the whole ray is searched again.
constexpr btScalar kFirstPartSafety = btScalar(1e-4);

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            uint32_t layerMask) const {
  float len = glm::length(direction);
  if (!(len > 1e-12f) || !(maxDistance > 0.f)) return std::nullopt;
  // Far enough for any level, near enough for float precision in the hit fraction.
  float reach = std::min(maxDistance, 1e6f);
  btVector3 from = toBt(origin);
  btVector3 to = from + toBt(direction / len) * reach;
  const int mask = static_cast<int>(layerMask);
  // A caller aiming at a point passes the offset to it: the first part reaches a little past it.
  // Within a kilometre the box test's rounding stays far below the millimetres argued on.
  const float part = std::max(len * 1.125f + 0.5f, 4.f) / reach;
  RayCallback first(from, to, mask), whole(from, to, mask);
  const RayCallback* answer = &whole;
  if (part < 0.5f && reach <= 1000.f) {
    castNearestFirst(*impl_, from, to, part, first);
    if (first.m_closestHitFraction + kSlack + kFirstPartSafety < part) answer = &first;
  }
  if (answer == &whole) castNearestFirst(*impl_, from, to, 1, whole);
  const RayCallback& cb = *answer;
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
