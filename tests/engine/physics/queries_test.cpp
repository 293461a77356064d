#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/shortcuts.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/shortcuts/closed_form_rays.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

Pose at(Vec3 p) {
  return Pose{p, identityQuat(), Vec3(1.f)};
}

bool contains(const std::vector<ColliderId>& ids, ColliderId id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A row of unit boxes along +z in front of a ray fired from the origin.
class RaycastTest : public ::testing::Test {
 protected:
  ColliderId box(float z, ColliderOptions o = {}) {
    return world.addCollider(ShapeDesc::box(Vec3(0.5f)), at({0, 0, z}), o);
  }
  std::optional<RayHit> fire(float maxDistance = 100.f, uint32_t mask = kDefaultRaycastMask) {
    return world.raycast(Vec3(0.f), Vec3(0, 0, 3), maxDistance, mask);  // unnormalised on purpose
  }
  PhysicsWorld world;
};

TEST_F(RaycastTest, NearestSolidBlocksAndTriggersDoNot) {
  ColliderId far = box(10.f, {.userData = 7});
  ColliderId near = box(5.f);
  box(2.f, {.isTrigger = true});
  auto hit = fire();
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);

  world.removeCollider(near);
  hit = fire();
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, far);
  EXPECT_EQ(hit->userData, 7u);
  EXPECT_FALSE(fire(9.4f)) << "the ray ends before the box";
  EXPECT_TRUE(fire(9.6f));
}

TEST_F(RaycastTest, HonoursLayerMaskAndIgnoreRaycastLayer) {
  ColliderId ignored = box(3.f, {.layer = kIgnoreRaycastLayer});
  ColliderId layer5 = box(6.f, {.layer = 5});
  ColliderId plain = box(9.f);
  EXPECT_EQ(fire()->collider, layer5);
  EXPECT_EQ(fire(100.f, kAllLayers)->collider, ignored);
  EXPECT_EQ(fire(100.f, 1u << 0)->collider, plain);
  EXPECT_FALSE(fire(100.f, 1u << 7));
  world.setLayer(layer5, kIgnoreRaycastLayer);
  EXPECT_EQ(fire()->collider, plain);
}

TEST_F(RaycastTest, SkipsDisabledCollidersUntilReenabled) {
  ColliderId b = box(5.f);
  world.setEnabled(b, false);
  EXPECT_FALSE(fire());
  world.setEnabled(b, true);
  ASSERT_TRUE(fire());
  EXPECT_EQ(fire()->collider, b);
}

TEST_F(RaycastTest, DegenerateRaysAndRaysFromInsideHitNothing) {
  box(0.f);
  ColliderId ahead = box(5.f);
  EXPECT_FALSE(world.raycast(Vec3(0, 0, -3), Vec3(0.f), 100.f));
  EXPECT_FALSE(world.raycast(Vec3(0, 0, -3), kForward, 0.f));
  auto hit = fire();
  ASSERT_TRUE(hit) << "the box around the origin must not swallow the ray";
  EXPECT_EQ(hit->collider, ahead);
}

TEST_F(RaycastTest, FollowsMovedAndRotatedColliders) {
  // A long thin box, turned 90 degrees about y, lies across the ray only after turning.
  ColliderId bar = world.addCollider(ShapeDesc::box({2.f, 0.1f, 0.1f}), at({3, 0, 5}),
                                     {.motion = Motion::Kinematic});
  EXPECT_FALSE(fire());
  world.setPose(bar, Pose{{3, 0, 5}, angleAxis(90.f, kUp), Vec3(1.f)});
  EXPECT_FALSE(fire()) << "turned along z, the bar still lies beside the ray";
  world.setPose(bar, Pose{{0, 0, 5}, angleAxis(90.f, kUp), Vec3(1.f)});
  auto hit = fire();
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3.f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.f, 1e-4f);
}

TEST_F(RaycastTest, ScaleFromThePoseResizesTheShape) {
  ColliderId ball = world.addCollider(ShapeDesc::sphere(0.5f), at({0, 0, 5}));
  EXPECT_NEAR(fire()->distance, 4.5f, 1e-3f);
  world.setPose(ball, Pose{{0, 0, 5}, identityQuat(), {1, 3, 1}});  // a sphere takes the largest
  EXPECT_NEAR(fire()->distance, 3.5f, 1e-3f);
  ColliderId pill = world.addCollider(ShapeDesc::capsule(0.5f, 2.f),
                                      Pose{{0, 0, 12}, angleAxis(90.f, kRight), {2, 3, 1}});
  world.removeCollider(ball);
  // Turned to lie along z: height 2 * 3 along the ray, radius 0.5 * 2 across it.
  auto hit = fire();
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, pill);
  EXPECT_NEAR(hit->distance, 12.f - 3.f, 1e-3f);
  EXPECT_TRUE(world.raycast({0.9f, 5, 12}, -kUp, 10.f));
  EXPECT_FALSE(world.raycast({1.1f, 5, 12}, -kUp, 10.f));
}

// Rays that pass a sphere or a capsule just inside its surface hit it, whatever way the capsule
// lies and however the ray meets it; rays clearly outside miss.
TEST(RaycastRound, HitsJustInsideTheSurfaceAndMissesClearlyOutside) {
  struct Case {
    const char* what;
    ShapeDesc shape;
    Quat rotation;
    Vec3 origin;
    Vec3 direction;
    float length;
    bool hit;
  };
  const ShapeDesc ball = ShapeDesc::sphere(0.5f);
  const ShapeDesc pill = ShapeDesc::capsule(0.5f, 3.f);                    // core from y -1 to 1
  const Quat upright = identityQuat(), lying = angleAxis(90.f, kForward);  // lying: core along x
  const Case cases[] = {
      {"ball, grazing inside", ball, upright, {0.499f, 0, -5}, kForward, 10.f, true},
      {"ball, just outside", ball, upright, {0.52f, 0, -5}, kForward, 10.f, false},
      {"ball, ends short", ball, upright, {0, 0, -5}, kForward, 4.4f, false},
      {"ball, ends inside", ball, upright, {0, 0, -5}, kForward, 4.6f, true},
      {"pill side, grazing inside", pill, upright, {0.499f, 0.9f, -5}, kForward, 10.f, true},
      {"pill cap, grazing inside", pill, upright, {0.3f, 1.399f, -5}, kForward, 10.f, true},
      {"pill above the cap", pill, upright, {0.3f, 1.42f, -5}, kForward, 10.f, false},
      {"pill, along its core", pill, upright, {0.499f, -5, 0}, kUp, 10.f, true},
      {"pill lying, past its end", pill, lying, {1.4f, 0, -5}, kForward, 10.f, true},
      {"pill lying, beside it", pill, lying, {0, 0.52f, -5}, kForward, 10.f, false},
      {"pill upright, past its side", pill, upright, {1.4f, 0, -5}, kForward, 10.f, false},
  };
  for (const Case& c : cases) {
    PhysicsWorld world;
    world.addCollider(c.shape, Pose{Vec3(0.f), c.rotation, Vec3(1.f)});
    EXPECT_EQ(world.raycast(c.origin, c.direction, c.length).has_value(), c.hit) << c.what;
  }
}

// How long the caller's direction is only changes how far the first search reaches, never the
// answer. Scaled by powers of two, the rays are the same to the bit; the longest one searches the
// whole ray at once. A packed crowd of capsules, turned boxes (some moved since the last step, some
// added after it) and balls, with rays grazing box faces and aimed short of, at and past what they
// hit.
TEST(RaycastReach, TheDirectionsLengthNeverChangesTheAnswer) {
  std::mt19937 rng(1224);
  std::uniform_real_distribution<float> u(0.f, 1.f), s(-1.f, 1.f);
  PhysicsWorld world;
  world.addCollider(ShapeDesc::box({60.f, 0.5f, 60.f}), at({0, -0.5f, 0}));
  std::vector<ColliderId> movers;
  for (int i = 0; i < 300; ++i) {
    const Vec3 p(30.f * s(rng), 2.f * u(rng), 30.f * s(rng));
    const Quat turn = eulerToQuat({360.f * u(rng), 360.f * u(rng), 360.f * u(rng)});
    switch (i % 3) {
      case 0:
        world.addCollider(ShapeDesc::capsule(0.35f, 1.8f), at(p));
        break;
      case 1:
        movers.push_back(world.addCollider(
            ShapeDesc::box({0.2f + u(rng), 0.2f + u(rng), 0.2f + u(rng)}),
            Pose{p, i % 2 ? turn : identityQuat(), Vec3(1.f)}, {.motion = Motion::Kinematic}));
        break;
      default:
        world.addCollider(ShapeDesc::sphere(0.2f + 0.5f * u(rng)), at(p));
        break;
    }
  }
  world.step(0.02f);
  for (size_t i = 0; i < movers.size(); i += 4)
    world.setPose(movers[i], Pose{{30.f * s(rng), 1.f, 30.f * s(rng)}, identityQuat(), {2, 1, 1}});
  world.addCollider(ShapeDesc::box({1.f, 1.f, 1.f}), at({3, 1, 3}));  // not stepped since

  auto same = [](const std::optional<RayHit>& a, const std::optional<RayHit>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    const float x[] = {a->point.x,  a->point.y,  a->point.z, a->normal.x,
                       a->normal.y, a->normal.z, a->distance};
    const float y[] = {b->point.x,  b->point.y,  b->point.z, b->normal.x,
                       b->normal.y, b->normal.z, b->distance};
    return std::memcmp(x, y, sizeof x) == 0 && a->collider == b->collider;
  };
  int hits = 0, nearHits = 0;
  for (int i = 0; i < 2000; ++i) {
    Vec3 origin(30.f * s(rng), 0.2f + 2.f * u(rng), 30.f * s(rng));
    Vec3 aim(30.f * s(rng), 2.f * u(rng), 30.f * s(rng));
    if (i % 5 == 0) {  // along the face of the box added last, about a millimetre off
      const float offsets[] = {-1e-3f, 0.f, 9e-4f, 1e-3f, 1.1e-3f, 2e-2f, 2.1e-2f};
      origin = {4.f + offsets[i / 5 % 7], 1.5f, -5.f};
      aim = {4.f + offsets[i / 5 % 7], 1.5f + 1e-4f * s(rng), 10.f};
    }
    const Vec3 unit = glm::normalize(aim - origin);
    const float maxDistance = i % 7 == 0 ? 20.f * u(rng) + 0.1f : 100.f;
    const auto whole = world.raycast(origin, unit * 128.f, maxDistance);
    hits += whole.has_value();
    nearHits += whole && whole->distance < 8.f;
    for (float scale = 0.0625f; scale < 100.f; scale *= 2.f) {
      ASSERT_TRUE(same(world.raycast(origin, unit * scale, maxDistance), whole))
          << "ray " << i << " scaled " << scale;
    }
  }
  EXPECT_GT(hits, 1000);
  EXPECT_GT(nearHits, 300);
}

// A packed pile of capsules with heads and turned boxes on a floor, rays from inside it and from
// outside into it: the answer is the nearest of the single-collider answers (Bullet's exact test,
// or the closed form for spheres and capsules while that is on), bit for bit (where several
// colliders give the same nearest fraction, any of them with its own normal). However the search
// skips work, it may not change that.
TEST(RaycastPile, AnswersAsBulletsExactTestOfEveryCollider) {
  std::mt19937 rng(77);
  std::uniform_real_distribution<float> u(0.f, 1.f), s(-1.f, 1.f);
  PhysicsWorld world;
  struct Twin {
    ColliderId id;
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
  };
  std::vector<std::unique_ptr<Twin>> twins;
  auto add = [&](const ShapeDesc& desc, Vec3 position, Quat rotation,
                 std::unique_ptr<btCollisionShape> shape) {
    auto t = std::make_unique<Twin>();
    t->id = world.addCollider(desc, Pose{position, rotation, Vec3(1.f)});
    t->shape = std::move(shape);
    t->object.setCollisionShape(t->shape.get());
    t->object.setWorldTransform(btTransform(toBt(glm::normalize(rotation)), toBt(position)));
    twins.push_back(std::move(t));
  };
  add(ShapeDesc::box({20.f, 0.5f, 20.f}), {0.1f, -0.5f, 0.1f}, identityQuat(),
      std::make_unique<btBoxShape>(btVector3(20.f, 0.5f, 20.f)));
  for (int i = 0; i < 40; ++i) {
    const Vec3 p(1.2f * s(rng) + 0.01f, 0.f, 1.2f * s(rng) + 0.01f);
    add(ShapeDesc::capsule(0.35f, 1.5f), p + Vec3(0, 0.75f, 0), identityQuat(),
        std::make_unique<btCapsuleShape>(0.35f, 1.5f - 2.f * 0.35f));
    add(ShapeDesc::sphere(0.2f), p + Vec3(0, 1.65f, 0), identityQuat(),
        std::make_unique<btSphereShape>(0.2f));
    if (i % 8 == 0) {
      const Vec3 half(0.2f + 0.5f * u(rng), 0.3f, 0.2f + 0.5f * u(rng));
      add(ShapeDesc::box(half), p + Vec3(3.f, 1.f, 0), eulerToQuat({0, 360.f * u(rng), 20.f}),
          std::make_unique<btBoxShape>(toBt(half)));
    }
  }
  world.step(0.02f);

  int hits = 0, atTheStart = 0;
  for (int r = 0; r < 600; ++r) {
    const Vec3 origin = r % 3 ? Vec3(1.5f * s(rng), 1.3f + 0.3f * s(rng), 1.5f * s(rng))
                              : Vec3(8.f * s(rng), 1.3f, 8.f * s(rng));
    const Vec3 target(4.f * s(rng), 1.3f + s(rng), 4.f * s(rng));
    const Vec3 direction = target - origin;
    const auto ours = world.raycast(origin, direction, 100.f);

    // The ray as the query makes it, then every collider on its own.
    const float len = glm::length(direction);
    const btVector3 from = toBt(origin), to = from + toBt(direction / len) * 100.f;
    btScalar nearest = 1;
    std::vector<std::pair<ColliderId, std::unique_ptr<btCollisionWorld::ClosestRayResultCallback>>>
        answers;
    for (auto& t : twins) {
      auto cb = std::make_unique<btCollisionWorld::ClosestRayResultCallback>(from, to);
      cb->m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
      if (shortcutOn(Shortcut::ClosedFormRays) && closedFormRayShape(t->object)) {
        closedFormRayTest(from, to, t->object, *cb);
      } else {
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), &t->object,
                                        t->shape.get(), t->object.getWorldTransform(), *cb);
      }
      if (!cb->hasHit() || cb->m_closestHitFraction > nearest) continue;
      if (cb->m_closestHitFraction < nearest) answers.clear();
      nearest = cb->m_closestHitFraction;
      answers.emplace_back(t->id, std::move(cb));
    }
    ASSERT_EQ(ours.has_value(), !answers.empty()) << "ray " << r;
    if (!ours) continue;
    ++hits;
    atTheStart += nearest == 0;
    auto same = std::find_if(answers.begin(), answers.end(),
                             [&](const auto& a) { return a.first == ours->collider; });
    ASSERT_NE(same, answers.end()) << "ray " << r << ": not one of the nearest";
    const auto& cb = *same->second;
    const Vec3 point = toVec3(cb.m_hitPointWorld),
               normal = toVec3(cb.m_hitNormalWorld.normalized());
    const float distance = cb.m_closestHitFraction * 100.f;
    EXPECT_EQ(std::memcmp(&ours->point, &point, sizeof point), 0) << "ray " << r;
    EXPECT_EQ(std::memcmp(&ours->normal, &normal, sizeof normal), 0) << "ray " << r;
    EXPECT_EQ(std::memcmp(&ours->distance, &distance, sizeof distance), 0) << "ray " << r;
  }
  EXPECT_GT(hits, 400);
  EXPECT_GT(atTheStart, 100) << "rays from inside a fellow's capsule";
  EXPECT_GT(hits - atTheStart, 150);
}

TEST(RaycastMesh, HitsTriangleMeshWithScaleAndCenter) {
  PhysicsWorld world;
  auto quad = std::make_shared<TriangleMesh>();
  quad->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
  quad->indices = {0, 1, 2, 0, 2, 3};
  Pose p = at({10, 0, 0});
  p.scale = Vec3(3.f);
  ColliderId floor = world.addCollider(ShapeDesc::triangleMesh(quad, {0, 1, 0}), p);
  ASSERT_TRUE(floor);
  // Scaled by 3 the quad spans x 7..13 and sits at y = 3 (centre offset scaled too).
  auto hit = world.raycast({12.5f, 10, 0}, -kUp, 20.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, floor);
  EXPECT_NEAR(hit->point.y, 3.f, 1e-3f);
  EXPECT_FALSE(world.raycast({13.5f, 10, 0}, -kUp, 20.f));
  EXPECT_FALSE(world.addCollider(ShapeDesc::triangleMesh(std::make_shared<TriangleMesh>()), p));
}

struct OverlapCase {
  const char* name;
  ShapeDesc shape;
  Vec3 position;  // the shape's surface nearest the query centre is at distance `gap`
  float gap;
};

class OverlapEdge : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapEdge, CountsExactShapesAtTheRadius) {
  const OverlapCase& c = GetParam();
  PhysicsWorld world;
  ColliderId id = world.addCollider(c.shape, at(c.position));
  bool inside = c.gap < 10.f;
  EXPECT_EQ(contains(world.overlapSphere(Vec3(0.f), 10.f), id), inside) << c.name;
  world.setEnabled(id, false);
  EXPECT_TRUE(world.overlapSphere(Vec3(0.f), 10.f).empty());
}

// Box cases sit on the diagonal too, where the bounding box test alone would be wrong.
INSTANTIATE_TEST_SUITE_P(
    Physics, OverlapEdge,
    ::testing::Values(OverlapCase{"sphere in", ShapeDesc::sphere(1.f), {10.9f, 0, 0}, 9.9f},
                      OverlapCase{"sphere out", ShapeDesc::sphere(1.f), {11.1f, 0, 0}, 10.1f},
                      OverlapCase{"box in", ShapeDesc::box(Vec3(1.f)), {0, 0, 10.9f}, 9.9f},
                      OverlapCase{"box out", ShapeDesc::box(Vec3(1.f)), {0, 0, 11.1f}, 10.1f},
                      OverlapCase{"box corner in", ShapeDesc::box(Vec3(1.f)),
                                  Vec3(1.f + 9.9f / 1.7320508f), 9.9f},
                      OverlapCase{"box corner out", ShapeDesc::box(Vec3(1.f)),
                                  Vec3(1.f + 10.1f / 1.7320508f), 10.1f}),
    [](const auto& param) {
      std::string n = param.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST(Overlap, SkipsTriggersAndLayersOutsideTheMask) {
  PhysicsWorld world;
  ColliderId solid = world.addCollider(ShapeDesc::sphere(1.f), at({2, 0, 0}), {.layer = 4});
  world.addCollider(ShapeDesc::sphere(1.f), at({-2, 0, 0}), {.isTrigger = true});
  EXPECT_EQ(world.overlapSphere(Vec3(0.f), 3.f), std::vector<ColliderId>{solid});
  EXPECT_TRUE(world.overlapSphere(Vec3(0.f), 3.f, ~(1u << 4)).empty());
}

}  // namespace
}  // namespace engine
