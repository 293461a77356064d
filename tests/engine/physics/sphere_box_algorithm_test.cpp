#include "engine/physics/internal/shortcuts/sphere_box_algorithm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <random>

#include <btBulletCollisionCommon.h>

namespace engine {
namespace {

using Path = SphereBoxAlgorithm::Path;

// One sphere and one box in a collision world, with Bullet's stock configuration or ours.
struct PairWorld {
  explicit PairWorld(bool ours) {
    if (ours) {
      auto engineConfig = std::make_unique<EngineCollisionConfiguration>();
      dispatcher = std::make_unique<btCollisionDispatcher>(engineConfig.get());
      engineConfig->installSphereBox(*dispatcher);
      config = std::move(engineConfig);
    } else {
      config = std::make_unique<btDefaultCollisionConfiguration>();
      dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    }
    world = std::make_unique<btCollisionWorld>(dispatcher.get(), &broadphase, config.get());
  }
  ~PairWorld() { clear(); }
  void clear() {
    if (sphere.getBroadphaseHandle()) world->removeCollisionObject(&sphere);
    if (box.getBroadphaseHandle()) world->removeCollisionObject(&box);
  }
  void build(btScalar radius, const btVector3& half, bool sphereFirst) {
    clear();
    sphereShape = std::make_unique<btSphereShape>(radius);
    boxShape = std::make_unique<btBoxShape>(half);
    sphere.setCollisionShape(sphereShape.get());
    box.setCollisionShape(boxShape.get());
    // The object added first is body 0 of the pair.
    world->addCollisionObject(sphereFirst ? &sphere : &box);
    world->addCollisionObject(sphereFirst ? &box : &sphere);
  }
  void step(const btTransform& sphereAt, const btTransform& boxAt) {
    sphere.setWorldTransform(sphereAt);
    box.setWorldTransform(boxAt);
    world->performDiscreteCollisionDetection();
  }
  const SphereBoxAlgorithm* algorithm() {
    btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    return pairs.size() == 1 ? static_cast<const SphereBoxAlgorithm*>(pairs[0].m_algorithm)
                             : nullptr;
  }

  std::unique_ptr<btCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  btDbvtBroadphase broadphase;
  std::unique_ptr<btCollisionWorld> world;
  std::unique_ptr<btSphereShape> sphereShape;
  std::unique_ptr<btBoxShape> boxShape;
  btCollisionObject sphere;
  btCollisionObject box;
};

bool sameBits(const btVector3& a, const btVector3& b) {
  return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0;
}
bool sameBits(btScalar a, btScalar b) {
  return std::memcmp(&a, &b, sizeof(btScalar)) == 0;
}

// Every manifold, every kept point, every field a contact reader or the solver uses, bit for bit.
::testing::AssertionResult sameManifolds(const btCollisionDispatcher& a,
                                         const btCollisionDispatcher& b) {
  if (a.getNumManifolds() != b.getNumManifolds())
    return ::testing::AssertionFailure()
           << "manifolds " << a.getNumManifolds() << " vs " << b.getNumManifolds();
  for (int m = 0; m < a.getNumManifolds(); ++m) {
    const btPersistentManifold& x = *a.getManifoldByIndexInternal(m);
    const btPersistentManifold& y = *b.getManifoldByIndexInternal(m);
    if (x.getNumContacts() != y.getNumContacts())
      return ::testing::AssertionFailure()
             << "points " << x.getNumContacts() << " vs " << y.getNumContacts();
    if (x.getBody0()->getCollisionShape()->getShapeType() !=
        y.getBody0()->getCollisionShape()->getShapeType())
      return ::testing::AssertionFailure() << "bodies swapped";
    for (int i = 0; i < x.getNumContacts(); ++i) {
      const btManifoldPoint& p = x.getContactPoint(i);
      const btManifoldPoint& q = y.getContactPoint(i);
      bool same = sameBits(p.m_localPointA, q.m_localPointA) &&
                  sameBits(p.m_localPointB, q.m_localPointB) &&
                  sameBits(p.m_positionWorldOnA, q.m_positionWorldOnA) &&
                  sameBits(p.m_positionWorldOnB, q.m_positionWorldOnB) &&
                  sameBits(p.m_normalWorldOnB, q.m_normalWorldOnB) &&
                  sameBits(p.m_distance1, q.m_distance1) && p.m_lifeTime == q.m_lifeTime &&
                  sameBits(p.m_combinedFriction, q.m_combinedFriction) &&
                  sameBits(p.m_lateralFrictionDir1, q.m_lateralFrictionDir1);
      if (!same)
        return ::testing::AssertionFailure()
               << "point " << i << " distance " << p.m_distance1 << " vs " << q.m_distance1;
    }
  }
  return ::testing::AssertionSuccess();
}

// Sphere against rotated box, our algorithm beside Bullet's own, step after step: centres inside
// the box, outside, on and around the contact threshold of faces, edges and corners, far off;
// standing still (replayed, then only aged), creeping (kept points refreshed), jumping, with
// the box's friction changed now and then. The manifolds must match bit for bit after every
// step, and each shortcut must have been taken.
TEST(SphereBoxAlgorithm, ManifoldsMatchBulletsOwnTestBitForBit) {
  std::mt19937 rng(12);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  // Offsets of the centre from the distance at which the shapes' margins meet (sphere radius
  // plus box margin), in metres: inside, grazing, around Bullet's contact threshold, clear.
  const std::array<float, 14> offsets = {-3.f,   -0.5f, -0.02f, -1e-3f, 0.f,   1e-4f, 0.01f,
                                         0.018f, 0.02f, 0.021f, 0.03f,  0.04f, 0.3f,  4.f};
  std::array<int, 4> paths = {};
  PairWorld stock(false);
  PairWorld ours(true);
  for (int round = 0; round < 160; ++round) {
    btScalar radius = pick(3) == 0 ? uniform(0.05f, 0.5f) : uniform(1.f, 12.f);
    // Thin boxes get a margin below Bullet's default.
    btVector3 half(uniform(0.05f, 4.f), uniform(0.02f, 3.f), uniform(0.1f, 6.f));
    bool sphereFirst = round % 2 == 0;
    stock.build(radius, half, sphereFirst);
    ours.build(radius, half, sphereFirst);
    btTransform boxAt(
        btQuaternion(btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)), uniform(0.f, 6.3f)),
        btVector3(uniform(-60, 60), uniform(-2, 8), uniform(-60, 60)));
    btScalar reach = radius + ours.boxShape->getMargin();
    // The manifold's contact threshold (Bullet scales it by the smaller shape).
    btScalar threshold =
        std::min(ours.sphereShape->getContactBreakingThreshold(gContactBreakingThreshold),
                 ours.boxShape->getContactBreakingThreshold(gContactBreakingThreshold));
    btVector3 core = ours.boxShape->getHalfExtentsWithoutMargin();
    btTransform sphereAt = boxAt;
    for (int s = 0; s < 40; ++s) {
      // Half the steps stand still, so replays come in runs.
      int move = pick(6);
      switch (move > 3 ? 0 : move) {
        case 0:
          break;  // both still
        case 1: {
          // Creep, so kept points are refreshed and some drift out of the manifold.
          btVector3 d(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
          sphereAt.getOrigin() += d * uniform(0.f, 0.03f);
          break;
        }
        case 2: {
          // Off a face, an edge or a corner of the core box: each axis inside, or just past a side.
          btVector3 local, direction(0, 0, 0);
          for (int axis = 0; axis < 3; ++axis) {
            int side = pick(3) - 1;
            local[axis] = side == 0 ? uniform(-core[axis], core[axis]) : side * core[axis];
            direction[axis] = static_cast<btScalar>(side);
          }
          if (direction.length2() == 0) direction[pick(3)] = pick(2) ? 1 : -1;
          direction.normalize();
          btScalar offset = pick(3) ? offsets[pick(static_cast<int>(offsets.size()))]
                                    : threshold + uniform(-1e-3f, 1e-3f);
          local += direction * (reach + offset);
          sphereAt.setOrigin(boxAt * local);
          break;
        }
        case 3:
          // Centre inside the core box, or turned in place.
          if (pick(2)) {
            sphereAt.setOrigin(boxAt * btVector3(uniform(-core.x(), core.x()),
                                                 uniform(-core.y(), core.y()),
                                                 uniform(-core.z(), core.z())));
          } else {
            sphereAt.setRotation(btQuaternion(btVector3(0, 1, 0), uniform(0.f, 6.3f)));
          }
          break;
      }
      // Now and then another friction: the next point Bullet adds carries the new one.
      if (pick(25) == 0) {
        btScalar friction = uniform(0.f, 1.f);
        stock.box.setFriction(friction);
        ours.box.setFriction(friction);
      }
      stock.step(sphereAt, boxAt);
      ours.step(sphereAt, boxAt);
      ASSERT_TRUE(sameManifolds(*stock.dispatcher, *ours.dispatcher))
          << "round " << round << " step " << s;
      if (const SphereBoxAlgorithm* a = ours.algorithm())
        ++paths[static_cast<std::size_t>(a->lastPath())];
    }
  }
  EXPECT_GT(paths[static_cast<int>(Path::Searched)], 500);
  EXPECT_GT(paths[static_cast<int>(Path::Replayed)], 500);
  EXPECT_GT(paths[static_cast<int>(Path::Aged)], 300);
  EXPECT_GT(paths[static_cast<int>(Path::SkippedApart)], 300);
}

}  // namespace
}  // namespace engine
