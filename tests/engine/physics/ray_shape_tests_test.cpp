/*
 * Holds rayMissesBefore to a one-sided promise: a ray it sets aside must also miss in Bullet's
 * test, while a ray it keeps may still miss. Seeded cases go through both, and the closing counts
 * fail a run that set too few rays aside to prove much.
 */
#include "engine/physics/internal/shortcuts/ray_shape_tests.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/random_convex_rays.h"

namespace engine {
namespace {

// Wherever the quick test says the ray misses before a fraction, Bullet's exact test, asked with
// that fraction as the closest hit so far, reports nothing.
TEST(RayMissesBefore, NeverSetsAsideWhatBulletWouldHit) {
  std::mt19937 rng(1225);
  std::uniform_real_distribution<float> u(0.f, 1.f);
  int setAside = 0, setAsideButHitLater = 0, keptThatMiss = 0;
  for (int i = 0; i < 6000; ++i) {
    testing::ConvexRayCase c;
    testing::makeConvexRayCase(i, rng, c);
    // Odd cases ask about the whole ray, even ones about a random first part: with upTo 0.3, a hit
    // at 0.6 counts as a miss.
    const btScalar upTo = i % 2 ? btScalar(1) : u(rng);
    auto bulletHits = [&](btScalar closest) {
      btCollisionWorld::ClosestRayResultCallback cb(c.from, c.to);
      cb.m_closestHitFraction = closest;
      testing::bulletRayTest(c, cb);
      return cb.hasHit();
    };
    if (rayMissesBefore(c.object, c.from, c.to, upTo)) {
      ++setAside;
      ASSERT_FALSE(bulletHits(upTo)) << "case " << i;
      // Only even cases can add here; with upTo at 1 the assertion above has already ruled out a
      // hit.
      setAsideButHitLater += bulletHits(1);
    } else {
      keptThatMiss += !bulletHits(upTo);
    }
  }
  EXPECT_GT(setAside, 1500);
  EXPECT_GT(setAsideButHitLater, 100) << "the part of the ray after upTo is not looked at";
  EXPECT_GT(keptThatMiss, 100) << "near misses go to the exact test";
}

TEST(RayMissesBefore, LeavesOtherShapesToTheExactTest) {
  btCylinderShape can(btVector3(1, 1, 1));
  btCollisionObject object;
  object.setCollisionShape(&can);
  object.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 0)));
  // The ray starts outside the cylinder and runs away from it, so false here means undecided, not
  // a hit.
  EXPECT_FALSE(rayMissesBefore(object, btVector3(50, 50, 50), btVector3(60, 60, 60), 1));
}

}  // namespace
}  // namespace engine
