#include "engine/physics/convex_ray_memo.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine {
namespace {

constexpr unsigned kExact = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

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

struct Target {
  std::unique_ptr<btConvexShape> shape;
  btCollisionObject object;
};

// Rays of every sort against boxes, spheres and capsules, turned, scaled and with their margins:
// through, grazing at and about Bullet's millimetre, starting inside, of no length and of a
// million metres, into callbacks that already hold a nearer hit. A small memo is shared by all, so
// entries are evicted and overwritten; every answer, fresh or remembered, must be Bullet's own.
TEST(ConvexRayMemo, AnswersBitForBitAsBulletDoes) {
  std::mt19937 rng(20261224);
  std::uniform_real_distribution<float> u(0.f, 1.f), s(-1.f, 1.f);
  auto unit = [&] {
    btVector3 v(s(rng), s(rng), s(rng));
    return v.length2() > 1e-6f ? v.normalized() : btVector3(1, 0, 0);
  };
  ConvexRayMemo memo(64);
  int hits = 0, misses = 0;
  for (int i = 0; i < 3000; ++i) {
    Target t;
    const btVector3 half(0.1f + 2.f * u(rng), 0.1f + 2.f * u(rng), 0.1f + 2.f * u(rng));
    switch (i % 3) {
      case 0:
        t.shape = std::make_unique<btBoxShape>(half);
        if (i % 7 == 0)
          t.shape->setLocalScaling(btVector3(0.5f + u(rng), 2.f * u(rng) + 0.1f, 1.f));
        break;
      case 1:
        t.shape = std::make_unique<btSphereShape>(half.x());
        break;
      default:
        t.shape = std::make_unique<btCapsuleShape>(half.x() * 0.5f, half.y() * 2.f);
        break;
    }
    if (i % 5 == 0) t.shape->setMargin(0.01f + 0.1f * u(rng));
    const btVector3 centre(50.f * s(rng), 5.f * s(rng), 50.f * s(rng));
    btTransform place(btQuaternion(unit(), 6.2831853f * u(rng)), centre);
    if (i % 4 == 0) place.setRotation(btQuaternion::getIdentity());  // faces along the axes
    t.object.setCollisionShape(t.shape.get());
    t.object.setWorldTransform(place);

    // Where the ray starts and where it aims.
    btVector3 from = centre + unit() * (3.f + 20.f * u(rng)), aim = centre;
    const int kind = i / 3 % 6;
    if (kind == 1) {  // grazing: aimed beside the shape's outermost point, about a millimetre off
      btVector3 lo, hi;
      t.shape->getAabb(place, lo, hi);
      const float offsets[] = {-2e-3f, -1e-3f, -1e-4f, 0.f, 1e-4f, 9e-4f, 1e-3f, 1.1e-3f, 2e-3f};
      aim = btVector3(hi.x() + offsets[i / 18 % 9], centre.y(), centre.z());
      from = btVector3(aim.x(), aim.y() + s(rng) * 1e-3f, aim.z() - 20.f);
    } else if (kind == 2) {  // from inside
      from = centre + unit() * 0.05f;
      aim = centre + unit() * 10.f;
    } else if (kind == 3) {  // beside, at random
      aim = centre + unit() * (3.f * u(rng));
    }
    btVector3 to = from + (aim - from).normalized() * (kind == 4 ? 1e6f : 100.f);
    if (kind == 5 && i / 18 % 2 == 0) to = from;  // no length at all

    const btScalar startFraction = i % 8 == 0 ? u(rng) : btScalar(1);
    for (int pass = 0; pass < 3; ++pass) {
      // The second pass asks the same again; the third after moving the shape by one step of
      // float, which must not read the old answer.
      if (pass == 2) {
        btVector3 o = place.getOrigin();
        o.setX(std::nextafter(o.x(), 1e9f));
        place.setOrigin(o);
        t.object.setWorldTransform(place);
      }
      btCollisionWorld::ClosestRayResultCallback bullet(from, to), ours(from, to);
      bullet.m_flags = ours.m_flags = kExact;
      bullet.m_closestHitFraction = ours.m_closestHitFraction = startFraction;
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to), &t.object,
                                      t.shape.get(), place, bullet);
      memo.rayTest(from, to, t.object, ours);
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
