#include "engine/physics/internal/shortcuts/convex_ray_memo.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "tests/engine/physics/random_convex_rays.h"

namespace engine {
namespace {

std::uint32_t bits(btScalar v) {
  return std::bit_cast<std::uint32_t>(v);
}

// Everything a closest-hit callback keeps, bit for bit.
std::string answer(const btCollisionWorld::ClosestRayResultCallback& cb) {
  std::string s(cb.hasHit() ? "hit" : "miss");
  s.append(" ").append(std::to_string(bits(cb.m_closestHitFraction)));
  if (!cb.hasHit()) return s;
  for (const btVector3* v : {&cb.m_hitNormalWorld, &cb.m_hitPointWorld})
    for (int i = 0; i < 3; ++i)
      s.append(" ").append(std::to_string(bits((*v)[i])));
  return s;
}

// The table of rays, some into callbacks that already hold a nearer hit. A small memo is shared by
// all, so entries are evicted and overwritten; every answer, fresh or remembered, must be Bullet's
// own.
TEST(ConvexRayMemo, AnswersBitForBitAsBulletDoes) {
  std::mt19937 rng(20261224);
  std::uniform_real_distribution<float> u(0.f, 1.f);
  ConvexRayMemo memo(64);
  int hits = 0, misses = 0;
  for (int i = 0; i < 3000; ++i) {
    testing::ConvexRayCase c;
    testing::makeConvexRayCase(i, rng, c);
    const btScalar startFraction = i % 8 == 0 ? u(rng) : btScalar(1);
    for (int pass = 0; pass < 3; ++pass) {
      // The second pass asks the same again; the third after moving the shape by one step of
      // float, which must not read the old answer.
      if (pass == 2) {
        btVector3 o = c.place.getOrigin();
        o.setX(std::nextafter(o.x(), 1e9f));
        c.place.setOrigin(o);
        c.object.setWorldTransform(c.place);
      }
      btCollisionWorld::ClosestRayResultCallback bullet(c.from, c.to), ours(c.from, c.to);
      bullet.m_closestHitFraction = ours.m_closestHitFraction = startFraction;
      testing::bulletRayTest(c, bullet);
      ours.m_flags = bullet.m_flags;
      memo.rayTest(c.from, c.to, c.object, ours);
      ASSERT_EQ(answer(ours), answer(bullet)) << "case " << i << " pass " << pass;
      ASSERT_EQ(ours.m_collisionObject, bullet.m_collisionObject) << "case " << i;
      (bullet.hasHit() ? hits : misses) += pass == 0;
    }
  }
  EXPECT_GT(hits, 500);
  EXPECT_GT(misses, 500);
  EXPECT_GT(memo.found(), 2000u) << "the second asking should come from memory";
  EXPECT_LT(memo.found(), memo.lookups() / 2) << "a moved shape must be tested afresh";
}

TEST(ConvexRayMemo, RemembersOnlyShapesItCanKeyWhole) {
  btBoxShape box(btVector3(1, 1, 1));
  btSphereShape ball(1.f);
  btCapsuleShape pill(0.5f, 1.f);
  btCylinderShape can(btVector3(1, 1, 1));
  btStaticPlaneShape plane(btVector3(0, 1, 0), 0.f);
  EXPECT_TRUE(ConvexRayMemo::remembers(box));
  EXPECT_TRUE(ConvexRayMemo::remembers(ball));
  EXPECT_TRUE(ConvexRayMemo::remembers(pill));
  EXPECT_FALSE(ConvexRayMemo::remembers(can));
  EXPECT_FALSE(ConvexRayMemo::remembers(plane));
}

}  // namespace
}  // namespace engine
