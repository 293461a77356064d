/*
 * Spares sphere-box pairs Bullet's general convex search when its outcome is already known. Each
 * pair's algorithm remembers the inputs and the reported point of its last search: identical
 * inputs replay that point, a sphere clearly out of range adds none, and everything else goes to
 * the exact search, which refills the memory. All three paths leave the manifold on the caller's
 * result. The configuration makes room for the larger algorithm object, and installSphereBox must
 * be called on a dispatcher before its pairs use any of this.
 */
#include "engine/physics/sphere_box_algorithm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {

namespace {
// Passes every point the exact test reports on to the manifold, and remembers it.
class RecordingResult : public btManifoldResult {
 public:
  // Copying the target gives the recorder the same bodies and thresholds. It is a separate object,
  // though, so a manifold set on it doesn't reach the target by itself.
  explicit RecordingResult(const btManifoldResult& target) : btManifoldResult(target) {}
  void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB,
                       btScalar depth) override {
    // Later reports overwrite earlier ones, so the recorded point stands for the whole search only
    // when the count is 1.
    ++reports;
    reportedNormal = normalOnB;
    reportedPoint = pointOnB;
    reportedDepth = depth;
    btManifoldResult::addContactPoint(normalOnB, pointOnB, depth);
  }
  int reports = 0;
  btVector3 reportedNormal{0, 0, 0};
  btVector3 reportedPoint{0, 0, 0};
  btScalar reportedDepth = 0;
};

// Compares bytes, not values: 0 and -0 count as different. A false mismatch costs only another
// search, while a match means the search would read the very same transforms.
bool sameBits(const btTransform& a, const btTransform& b) {
  return std::memcmp(&a, &b, sizeof(btTransform)) == 0;
}

btScalar largest(const btVector3& v) {
  return std::max({std::abs(v.x()), std::abs(v.y()), std::abs(v.z())});
}

// True when the sphere's centre lies so far outside the box that the closest-point search, whose
// distance never falls short of the true one by more than rounding, would report a distance above
// maxDistance. The box's margin lies inside its half extents (Bullet rounds its edges with it);
// the sphere is its centre plus its radius as margin.
bool clearlyApart(const btCollisionObjectWrapper* body0Wrap,
                  const btCollisionObjectWrapper* body1Wrap, btScalar maxDistance) {
  // The pair can arrive in either order, as installSphereBox registers both.
  bool sphereFirst = body0Wrap->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
  const btCollisionObjectWrapper* sphereWrap = sphereFirst ? body0Wrap : body1Wrap;
  const btCollisionObjectWrapper* boxWrap = sphereFirst ? body1Wrap : body0Wrap;
  const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
  const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
  const btTransform& boxTransform = boxWrap->getWorldTransform();
  const btVector3& centre = sphereWrap->getWorldTransform().getOrigin();
  btVector3 local = boxTransform.invXform(centre);
  const btVector3& half = box->getHalfExtentsWithoutMargin();
  // An axis on which the centre lies within the half extents adds nothing, so a centre inside the
  // box has distance 0 and is never clearly apart.
  btVector3 outside(std::max(std::abs(local.x()) - half.x(), btScalar(0)),
                    std::max(std::abs(local.y()) - half.y(), btScalar(0)),
                    std::max(std::abs(local.z()) - half.z(), btScalar(0)));
  // Rounding in the search and here grows with the coordinates; a centimetre covers it many
  // times over at the sizes a level has.
  btScalar slack =
      btScalar(0.01) + btScalar(1e-5) * (largest(centre) + largest(boxTransform.getOrigin()) +
                                         largest(half) + sphere->getRadius());
  // For a sphere of radius 0.5, a box margin of 0.04 and maxDistance 0.02 near the origin, reach
  // is about 0.57. With a half extent of 0.96 less margin, a centre at x = 1.6 is 0.64 outside and
  // the search can be skipped; at x = 1.5 it is 0.54 and the search runs.
  btScalar reach = sphere->getMargin() + box->getMargin() + maxDistance + slack;
  return outside.length2() > reach * reach;
}

}  // namespace

// Takes the solver and perturbation settings of the function it stands in for, so a full search
// here runs as it would there. Without a manifold in ci the base makes its own on the first call;
// with one given, manifold_ is never set and every call searches.
SphereBoxAlgorithm::SphereBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                       const btCollisionObjectWrapper* body0Wrap,
                                       const btCollisionObjectWrapper* body1Wrap,
                                       const btConvexConvexAlgorithm::CreateFunc& exact)
    : btConvexConvexAlgorithm(ci.m_manifold, ci, body0Wrap, body1Wrap, exact.m_pdSolver,
                              exact.m_numPerturbationIterations,
                              exact.m_minimumPointsPerturbationThreshold),
      ownsManifold_(ci.m_manifold == nullptr) {}

bool SphereBoxAlgorithm::sameInputs(const btCollisionObjectWrapper* body0Wrap,
                                    const btCollisionObjectWrapper* body1Wrap,
                                    btScalar maxDistance) const {
  // Shapes are compared by address, so a replay relies on a shape keeping its size while in use.
  // The distance counts as well, since it decides whether the search reports a point at all.
  return memo_.valid && memo_.shape0 == body0Wrap->getCollisionShape() &&
         memo_.shape1 == body1Wrap->getCollisionShape() && memo_.maxDistance == maxDistance &&
         sameBits(memo_.transform0, body0Wrap->getWorldTransform()) &&
         sameBits(memo_.transform1, body1Wrap->getWorldTransform());
}

void SphereBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                          const btCollisionObjectWrapper* body1Wrap,
                                          const btDispatcherInfo& info,
                                          btManifoldResult* resultOut) {
  // What the exact test does around its search: the manifold made on the first call, the
  // search's point added, then the kept points refreshed against the current transforms.
  if (ownsManifold_ && manifold_) {
    // Must be the same sum that is stored after a search, or sameInputs would never match.
    btScalar maxDistance =
        manifold_->getContactBreakingThreshold() + resultOut->m_closestPointDistanceThreshold;
    if (sameInputs(body0Wrap, body1Wrap, maxDistance)) {
      // Set before the point is added, because the result writes points into the manifold it
      // currently holds.
      resultOut->setPersistentManifold(manifold_);
      if (memo_.reported) resultOut->addContactPoint(memo_.normalOnB, memo_.pointOnB, memo_.depth);
      resultOut->refreshContactPoints();
      lastPath_ = Path::Replayed;
      return;
    }
    // The memory is left alone on this path: it still describes the last full search, and a pair
    // that returns to exactly those transforms can replay it.
    if (clearlyApart(body0Wrap, body1Wrap, maxDistance)) {
      resultOut->setPersistentManifold(manifold_);
      // Points kept from earlier calls still need the refresh, which drops those that have drifted
      // beyond the breaking threshold.
      resultOut->refreshContactPoints();
      lastPath_ = Path::SkippedApart;
      return;
    }
  }
  lastPath_ = Path::Searched;
  RecordingResult recorder(*resultOut);
  btConvexConvexAlgorithm::processCollision(body0Wrap, body1Wrap, info, &recorder);
  // The base set its manifold on the recorder only; the caller's result needs it too.
  resultOut->setPersistentManifold(recorder.getPersistentManifold());
  if (!ownsManifold_) return;
  manifold_ = recorder.getPersistentManifold();
  // The memory holds one point. No report is remembered as "nothing to add", one is replayed, and
  // two or more, which perturbation can produce, make the memory invalid.
  memo_.valid = recorder.reports <= 1;
  memo_.reported = recorder.reports == 1;
  memo_.transform0 = body0Wrap->getWorldTransform();
  memo_.transform1 = body1Wrap->getWorldTransform();
  memo_.shape0 = body0Wrap->getCollisionShape();
  memo_.shape1 = body1Wrap->getCollisionShape();
  memo_.maxDistance =
      manifold_->getContactBreakingThreshold() + resultOut->m_closestPointDistanceThreshold;
  memo_.normalOnB = recorder.reportedNormal;
  memo_.pointOnB = recorder.reportedPoint;
  memo_.depth = recorder.reportedDepth;
}

btCollisionAlgorithm* SphereBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
    const btCollisionObjectWrapper* body1Wrap) {
  // The dispatcher provides the memory, so the object is built in place there and not with a plain
  // new.
  void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxAlgorithm));
  return new (mem) SphereBoxAlgorithm(ci, body0Wrap, body1Wrap, exact_);
}

namespace {
btDefaultCollisionConstructionInfo roomForSphereBox() {
  btDefaultCollisionConstructionInfo info;
  // Bullet sizes the elements of its algorithm pool by the largest type it knows; this makes it
  // count ours as well.
  info.m_customCollisionAlgorithmMaxElementSize = sizeof(SphereBoxAlgorithm);
  return info;
}
}  // namespace

// The base constructor creates the pool, so the size has to be handed to it here; the body would
// be too late.
EngineCollisionConfiguration::EngineCollisionConfiguration()
    : btDefaultCollisionConfiguration(roomForSphereBox()) {}

void EngineCollisionConfiguration::installSphereBox(btCollisionDispatcher& dispatcher) {
  // Both orders must still use the general convex function. If Bullet's configuration picks
  // something else for either, nothing is replaced.
  if (getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE) !=
          m_convexConvexCreateFunc ||
      getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE) !=
          m_convexConvexCreateFunc) {
    return;
  }
  sphereBox_ = std::make_unique<SphereBoxAlgorithm::CreateFunc>(
      *static_cast<btConvexConvexAlgorithm::CreateFunc*>(m_convexConvexCreateFunc));
  // The dispatcher gets a bare pointer while sphereBox_ keeps ownership, so this configuration
  // must outlive the dispatcher's use of it.
  dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                         sphereBox_.get());
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                         sphereBox_.get());
}

}  // namespace engine
