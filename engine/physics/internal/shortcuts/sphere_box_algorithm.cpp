/*
 * Spares a sphere-box pair Bullet's closest-point search when its outcome is already known.
 * processCollision takes the cheapest way that applies: age the kept points, replay the last
 * reported point, only refresh a pair that is clearly apart, or run the search through a
 * RecordingResult and fill memo_ from it. memo_ holds what one search reported for its inputs and
 * steady_ the manifold as the last replay left it, so aging needs first a search and then a
 * replay. EngineCollisionConfiguration makes room for the algorithm in Bullet's pool and registers
 * it for both shape orders.
 */
#include "engine/physics/internal/shortcuts/sphere_box_algorithm.h"

#include "engine/physics/internal/shortcuts/bullet_version.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/same_bits.h"

namespace engine {

COMMANDO_CHECKED_AGAINST_BULLET("engine/physics/internal/shortcuts/sphere_box_algorithm.cpp");

namespace {
// Passes every point the exact test reports on to the manifold, and remembers it.
class RecordingResult : public btManifoldResult {
 public:
  // The copy carries the target's bodies, manifold and distance threshold, but a manifold set
  // later on the copy does not reach the target.
  explicit RecordingResult(const btManifoldResult& target) : btManifoldResult(target) {}
  void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB,
                       btScalar depth) override {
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

// Every field of a contact point but its age, bit for bit (padding left out).
bool samePointBesidesAge(const btManifoldPoint& a, const btManifoldPoint& b) {
  return sameBits(a.m_localPointA, b.m_localPointA) && sameBits(a.m_localPointB, b.m_localPointB) &&
         sameBits(a.m_positionWorldOnB, b.m_positionWorldOnB) &&
         sameBits(a.m_positionWorldOnA, b.m_positionWorldOnA) &&
         sameBits(a.m_normalWorldOnB, b.m_normalWorldOnB) &&
         sameBits(a.m_distance1, b.m_distance1) &&
         sameBits(a.m_combinedFriction, b.m_combinedFriction) &&
         sameBits(a.m_combinedRollingFriction, b.m_combinedRollingFriction) &&
         sameBits(a.m_combinedSpinningFriction, b.m_combinedSpinningFriction) &&
         sameBits(a.m_combinedRestitution, b.m_combinedRestitution) && a.m_partId0 == b.m_partId0 &&
         a.m_partId1 == b.m_partId1 && a.m_index0 == b.m_index0 && a.m_index1 == b.m_index1 &&
         a.m_userPersistentData == b.m_userPersistentData &&
         a.m_contactPointFlags == b.m_contactPointFlags &&
         sameBits(a.m_appliedImpulse, b.m_appliedImpulse) && sameBits(a.m_prevRHS, b.m_prevRHS) &&
         sameBits(a.m_appliedImpulseLateral1, b.m_appliedImpulseLateral1) &&
         sameBits(a.m_appliedImpulseLateral2, b.m_appliedImpulseLateral2) &&
         sameBits(a.m_contactMotion1, b.m_contactMotion1) &&
         sameBits(a.m_contactMotion2, b.m_contactMotion2) &&
         sameBits(a.m_contactCFM, b.m_contactCFM) && sameBits(a.m_contactERP, b.m_contactERP) &&
         sameBits(a.m_frictionCFM, b.m_frictionCFM) &&
         sameBits(a.m_lateralFrictionDir1, b.m_lateralFrictionDir1) &&
         sameBits(a.m_lateralFrictionDir2, b.m_lateralFrictionDir2);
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
  bool sphereFirst = body0Wrap->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
  const btCollisionObjectWrapper* sphereWrap = sphereFirst ? body0Wrap : body1Wrap;
  const btCollisionObjectWrapper* boxWrap = sphereFirst ? body1Wrap : body0Wrap;
  const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
  const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
  const btTransform& boxTransform = boxWrap->getWorldTransform();
  const btVector3& centre = sphereWrap->getWorldTransform().getOrigin();
  // In the box's own frame its faces line up with the axes, so the excess is taken axis by axis;
  // an axis on which the centre lies within the inner box adds 0.
  btVector3 local = boxTransform.invXform(centre);
  const btVector3& half = box->getHalfExtentsWithoutMargin();
  btVector3 outside(std::max(std::abs(local.x()) - half.x(), btScalar(0)),
                    std::max(std::abs(local.y()) - half.y(), btScalar(0)),
                    std::max(std::abs(local.z()) - half.z(), btScalar(0)));
  // Rounding in the search and here grows with the coordinates; a centimetre covers it many
  // times over at the sizes a level has.
  btScalar slack =
      btScalar(0.01) + btScalar(1e-5) * (largest(centre) + largest(boxTransform.getOrigin()) +
                                         largest(half) + sphere->getRadius());
  // Take a box of half extents 1 and margin 0.04 at the origin, a sphere of radius 0.5 and
  // maxDistance 0.02: reach is about 0.57. A centre at (2, 0, 0) lies 1.04 outside the inner box
  // and counts as apart; at (1.5, 0, 0) it lies 0.54 outside, so the search runs.
  btScalar reach = sphere->getMargin() + box->getMargin() + maxDistance + slack;
  return outside.length2() > reach * reach;
}

}  // namespace

// With no manifold in the construction info, the base class makes one during its first search.
// Solver and perturbation settings come from the configuration's convex create function, so the
// search runs as it would there.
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
  // Shapes are compared by address, so this relies on a shape keeping its dimensions while a pair
  // remembers it.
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
    btScalar maxDistance =
        manifold_->getContactBreakingThreshold() + resultOut->m_closestPointDistanceThreshold;
    if (sameInputs(body0Wrap, body1Wrap, maxDistance)) {
      // The caller reads the manifold from the result and a replay adds its point through it, so
      // each shortcut sets it as the search would.
      resultOut->setPersistentManifold(manifold_);
      // The points themselves are compared too, because they can change between steps: Bullet's
      // solver stores applied impulses in them. A changed impulse leads to a full replay.
      if (steady_ && steady_->valid && steady_->inputs == pointInputs(body0Wrap, body1Wrap) &&
          steady_->sameBesidesAge(*manifold_)) {
        // Bullet's refresh ages every kept point by one step; nothing else would change.
        for (int i = 0; i < manifold_->getNumContacts(); ++i)
          ++manifold_->getContactPoint(i).m_lifeTime;
        lastPath_ = Path::Aged;
        return;
      }
      replay(body0Wrap, body1Wrap, resultOut);
      lastPath_ = Path::Replayed;
      return;
    }
    if (clearlyApart(body0Wrap, body1Wrap, maxDistance)) {
      resultOut->setPersistentManifold(manifold_);
      // The search would add nothing, but points kept from earlier steps must still age and be
      // dropped once they separate.
      resultOut->refreshContactPoints();
      // The refresh may have changed or dropped points, so the snapshot no longer counts. memo_
      // stays: it describes its own inputs and serves again if the pair returns to exactly those.
      if (steady_) steady_->valid = false;
      lastPath_ = Path::SkippedApart;
      return;
    }
  }
  lastPath_ = Path::Searched;
  if (steady_) steady_->valid = false;
  RecordingResult recorder(*resultOut);
  btConvexConvexAlgorithm::processCollision(body0Wrap, body1Wrap, info, &recorder);
  // The search sets the manifold on the recorder, so it is handed back here, ahead of the return
  // below, for shared manifolds too.
  resultOut->setPersistentManifold(recorder.getPersistentManifold());
  if (!ownsManifold_) return;
  manifold_ = recorder.getPersistentManifold();
  // One stored point can stand for one report at most. 0 reports give valid but not reported, 1
  // gives both, and 2 or more give neither, so such a pair is never replayed.
  memo_.valid = recorder.reports <= 1;
  memo_.reported = recorder.reports == 1;
  memo_.transform0 = body0Wrap->getWorldTransform();
  memo_.transform1 = body1Wrap->getWorldTransform();
  memo_.shape0 = body0Wrap->getCollisionShape();
  memo_.shape1 = body1Wrap->getCollisionShape();
  // Worked out after the search, since on the first call there was no manifold to ask until the
  // search made it.
  memo_.maxDistance =
      manifold_->getContactBreakingThreshold() + resultOut->m_closestPointDistanceThreshold;
  memo_.normalOnB = recorder.reportedNormal;
  memo_.pointOnB = recorder.reportedPoint;
  memo_.depth = recorder.reportedDepth;
}

// Repeats what the exact test does after its search, then compares the manifold with a copy taken
// beforehand. Needs a valid memo_ for these inputs and a result that already points at manifold_.
void SphereBoxAlgorithm::replay(const btCollisionObjectWrapper* body0Wrap,
                                const btCollisionObjectWrapper* body1Wrap,
                                btManifoldResult* resultOut) {
  if (!steady_) steady_ = std::make_unique<Steady>();
  Steady& before = *steady_;
  before.count = manifold_->getNumContacts();
  for (int i = 0; i < before.count; ++i)
    before.points[i] = manifold_->getContactPoint(i);
  if (memo_.reported) resultOut->addContactPoint(memo_.normalOnB, memo_.pointOnB, memo_.depth);
  resultOut->refreshContactPoints();
  // Which point lands where never depends on the ages, so when this replay aged each point by
  // one and changed nothing else, every later one with the same inputs does the same.
  bool steady = before.sameBesidesAge(*manifold_);
  // The comparison above has settled that the counts match. A point that was aged 7 must now be 8;
  // any other age makes the next call replay in full.
  for (int i = 0; steady && i < before.count; ++i)
    steady = manifold_->getContactPoint(i).m_lifeTime == before.points[i].m_lifeTime + 1;
  // The copies are then overwritten with the state after the replay, which the next call compares
  // against. Ages are left out there, so aging the points need not update the copies.
  before.valid = steady;
  before.inputs = pointInputs(body0Wrap, body1Wrap);
  for (int i = 0; i < before.count; ++i)
    before.points[i] = manifold_->getContactPoint(i);
}

bool SphereBoxAlgorithm::Steady::sameBesidesAge(const btPersistentManifold& m) const {
  if (m.getNumContacts() != count) return false;
  for (int i = 0; i < count; ++i)
    if (!samePointBesidesAge(points[i], m.getContactPoint(i))) return false;
  return true;
}

SphereBoxAlgorithm::PointInputs SphereBoxAlgorithm::pointInputs(
    const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap) {
  PointInputs in;
  // operator== compares raw memory, so every byte gets a value first, any padding included.
  std::memset(&in, 0, sizeof(in));
  const btCollisionObject* bodies[2] = {body0Wrap->getCollisionObject(),
                                        body1Wrap->getCollisionObject()};
  for (int i = 0; i < 2; ++i) {
    const btCollisionObject& b = *bodies[i];
    // Bullet combines both bodies' materials when it adds a point, and the flags decide whether
    // stiffness, damping and the contact-added callback apply.
    btScalar material[6] = {b.getFriction(),         b.getRestitution(),
                            b.getRollingFriction(),  b.getSpinningFriction(),
                            b.getContactStiffness(), b.getContactDamping()};
    std::memcpy(in.material[i], material, sizeof(material));
    in.flags[i] = b.getCollisionFlags();
  }
  // Callbacks are compared by address. An entry added here needs the array in PointInputs to grow
  // with it, because the copy below uses this array's size.
  const void* callbacks[11] = {
      reinterpret_cast<const void*>(gContactAddedCallback),
      reinterpret_cast<const void*>(gContactProcessedCallback),
      reinterpret_cast<const void*>(gContactDestroyedCallback),
      reinterpret_cast<const void*>(gContactStartedCallback),
      reinterpret_cast<const void*>(gContactEndedCallback),
      reinterpret_cast<const void*>(gCalculateCombinedRestitutionCallback),
      reinterpret_cast<const void*>(gCalculateCombinedFrictionCallback),
      reinterpret_cast<const void*>(gCalculateCombinedRollingFrictionCallback),
      reinterpret_cast<const void*>(gCalculateCombinedSpinningFrictionCallback),
      reinterpret_cast<const void*>(gCalculateCombinedContactDampingCallback),
      reinterpret_cast<const void*>(gCalculateCombinedContactStiffnessCallback)};
  std::memcpy(in.callbacks, callbacks, sizeof(callbacks));
  return in;
}

bool SphereBoxAlgorithm::PointInputs::operator==(const PointInputs& o) const {
  return std::memcmp(this, &o, sizeof(PointInputs)) == 0;
}

btCollisionAlgorithm* SphereBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
    const btCollisionObjectWrapper* body1Wrap) {
  // The memory belongs to the dispatcher, which hands out pool blocks of a fixed size, so the
  // object is built in place; roomForSphereBox makes those blocks large enough.
  void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxAlgorithm));
  return new (mem) SphereBoxAlgorithm(ci, body0Wrap, body1Wrap, exact_);
}

namespace {
// The base configuration creates its pool in its constructor, so the size must be ready as an
// argument to it.
btDefaultCollisionConstructionInfo roomForSphereBox() {
  btDefaultCollisionConstructionInfo info;
  info.m_customCollisionAlgorithmMaxElementSize = sizeof(SphereBoxAlgorithm);
  return info;
}
}  // namespace

EngineCollisionConfiguration::EngineCollisionConfiguration()
    : btDefaultCollisionConfiguration(roomForSphereBox()) {}

void EngineCollisionConfiguration::installSphereBox(btCollisionDispatcher& dispatcher) {
  // Both orders must lead to the shared convex create function; this equality is also what makes
  // the cast below valid.
  if (getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE) !=
          m_convexConvexCreateFunc ||
      getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE) !=
          m_convexConvexCreateFunc) {
    return;
  }
  // The new create function refers to the configuration's convex one, and the dispatcher keeps
  // bare pointers to the new one, so this configuration must outlive the dispatcher's use of it.
  sphereBox_ = std::make_unique<SphereBoxAlgorithm::CreateFunc>(
      *static_cast<btConvexConvexAlgorithm::CreateFunc*>(m_convexConvexCreateFunc));
  dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                         sphereBox_.get());
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                         sphereBox_.get());
}

}  // namespace engine
