/*
 * Drops, pushes and reclassifies bodies in a PhysicsWorld stepped at 0.02 s, and compares the
 * outcome with closed-form motion. The fixture supplies a ground slab; its tests add their own
 * bodies, turn them dynamic and then step, since a static or kinematic one is expected to stay
 * where it was put. The last two tests use a bare world to check how collider ids go stale and
 * which shapes are refused.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

Pose at(Vec3 p) {
  return Pose{p, identityQuat(), Vec3(1.f)};
}

class RigidBodyTest : public ::testing::Test {
 protected:
  // Half-height 0.5 centred at y = -0.5 puts the ground's surface at y = 0, so a box of
  // half-extent 0.5 rests with its centre at 0.5.
  RigidBodyTest() { world.addCollider(ShapeDesc::box({50, 0.5f, 50}), at({0, -0.5f, 0})); }

  // Steps until the body's bottom (0.5 below its centre) reaches the ground; -1 if it never does.
  int stepsToLand(ColliderId body, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      world.step(0.02f);
      // The 0.02 above the resting height 0.5 leaves room for a body that settles slightly high.
      if (world.pose(body).position.y < 0.52f) return i;
    }
    return -1;
  }
  PhysicsWorld world;
};

TEST_F(RigidBodyTest, DragSlowsTheFall) {
  const float drags[] = {0.f, 0.3f, 1.f};
  ColliderId bodies[3];
  int landed[3] = {-1, -1, -1};
  for (int k = 0; k < 3; ++k) {
    bodies[k] = world.addCollider(ShapeDesc::box(Vec3(0.5f)), at({k * 3.f, 20, 0}));
    ASSERT_TRUE(world.makeDynamic(bodies[k], 1.f, drags[k]));
  }
  for (int i = 0; i < 3000; ++i) {
    world.step(0.02f);
    for (int k = 0; k < 3; ++k) {
      if (landed[k] < 0 && world.pose(bodies[k]).position.y < 0.52f) landed[k] = i;
    }
  }
  ASSERT_GT(landed[0], 0);
  // From centre height 20 to 0.5 is 19.5 m, so sqrt(39 / 9.81) gives about 1.99 s, near 100 steps;
  // the tolerance is two and a half steps.
  EXPECT_NEAR(landed[0] * 0.02f, std::sqrt(2.f * 19.5f / 9.81f), 0.05f);
  EXPECT_LT(landed[0], landed[1]);
  EXPECT_LT(landed[1], landed[2]) << "drag 0.3 must land before drag 1";
  // Drag 1 tends to g/1 m/s, so 19.5 m takes at least 2 s.
  EXPECT_GT(landed[2] * 0.02f, 19.5f / 9.81f);
}

TEST_F(RigidBodyTest, MakeDynamicAtRunTimeDropsARestingKinematicBox) {
  ColliderId box =
      world.addCollider(ShapeDesc::box(Vec3(0.5f)), at({0, 3, 0}), {.motion = Motion::Kinematic});
  for (int i = 0; i < 20; ++i)
    world.step(0.02f);
  EXPECT_FLOAT_EQ(world.pose(box).position.y, 3.f);
  EXPECT_EQ(world.dynamicCount(), 0u);
  ASSERT_TRUE(world.makeDynamic(box, 2.f));
  // Asking twice must succeed and still count the body once.
  ASSERT_TRUE(world.makeDynamic(box, 2.f));
  EXPECT_EQ(world.motion(box), Motion::Dynamic);
  EXPECT_EQ(world.dynamicCount(), 1u);
  EXPECT_GT(stepsToLand(box, 200), 0);
  EXPECT_LT(world.velocity(box).y, 0.f);
  for (int i = 0; i < 100; ++i)
    world.step(0.02f);
  EXPECT_NEAR(world.pose(box).position.y, 0.5f, 0.02f);

  world.makeKinematic(box);
  // The repeat must not take the body off the count a second time.
  world.makeKinematic(box);
  EXPECT_EQ(world.dynamicCount(), 0u);
  world.setPose(box, at({0, 3, 0}));
  for (int i = 0; i < 20; ++i)
    world.step(0.02f);
  EXPECT_FLOAT_EQ(world.pose(box).position.y, 3.f);

  // The count follows bodies that go away Dynamic, or come Dynamic.
  ASSERT_TRUE(world.makeDynamic(box, 2.f));
  world.removeCollider(box);
  ColliderId born =
      world.addCollider(ShapeDesc::box(Vec3(0.5f)), at({0, 3, 0}), {.motion = Motion::Dynamic});
  EXPECT_EQ(world.dynamicCount(), 1u);
  world.removeCollider(born);
  EXPECT_EQ(world.dynamicCount(), 0u);
}

TEST_F(RigidBodyTest, VelocityImpulseAndGravitySwitch) {
  ColliderId puck = world.addCollider(ShapeDesc::sphere(0.5f), at({0, 10, 0}));
  world.setVelocity(puck, {1, 0, 0});
  EXPECT_EQ(world.velocity(puck), Vec3(0.f)) << "a static collider has no velocity to set";
  ASSERT_TRUE(world.makeDynamic(puck, 2.f, 0.f, false));
  world.addImpulse(puck, {4, 0, 0});  // 2 m/s on 2 kg
  for (int i = 0; i < 50; ++i)
    world.step(0.02f);
  // An impulse of 4 on 2 kg gives 2 m/s, and 50 steps of 0.02 s last 1 s, hence 2 m; with gravity
  // off the height stays at 10.
  EXPECT_NEAR(world.pose(puck).position.x, 2.f, 1e-3f);
  EXPECT_NEAR(world.pose(puck).position.y, 10.f, 1e-4f);
  world.setUseGravity(puck, true);
  world.step(0.02f);
  EXPECT_NEAR(world.velocity(puck).y, -9.81f * 0.02f, 1e-4f);
}

TEST_F(RigidBodyTest, PoseKeepsCentreOffsetThroughSimulation) {
  // Centre 1 m above the pose: when the body rests, the pose sits 0.5 below the ground surface.
  ColliderId b = world.addCollider(ShapeDesc::box(Vec3(0.5f), {0, 1, 0}), at({2, 4, 0}));
  ASSERT_TRUE(world.makeDynamic(b, 1.f));
  for (int i = 0; i < 200; ++i)
    world.step(0.02f);
  Pose p = world.pose(b);
  EXPECT_NEAR(p.position.x, 2.f, 1e-3f);
  EXPECT_NEAR(p.position.y, -0.5f, 0.02f);
  EXPECT_NEAR(angleBetween(p.rotation, identityQuat()), 0.f, 0.5f);
}

TEST(ColliderIds, RemovedIdsReadInvalidAndSlotsGetNewGenerations) {
  PhysicsWorld world;
  ColliderId a = world.addCollider(ShapeDesc::sphere(1.f), at({0, 0, 5}), {.userData = 3});
  ASSERT_TRUE(world.isValid(a));
  EXPECT_FALSE(world.isValid(ColliderId{}));
  world.removeCollider(a);
  EXPECT_FALSE(world.isValid(a));
  EXPECT_EQ(world.userData(a), 0u);
  EXPECT_EQ(world.colliderCount(), 0u);
  world.setPose(a, at({1, 1, 1}));  // stale ids are harmless
  world.removeCollider(a);

  ColliderId b = world.addCollider(ShapeDesc::sphere(1.f), at({0, 0, 5}));
  // The slot is reused, so only the generation tells the new collider from the stale id.
  EXPECT_EQ(b.index, a.index);
  EXPECT_NE(b.gen, a.gen);
  EXPECT_FALSE(world.isValid(a));
  EXPECT_TRUE(world.isValid(b));
  EXPECT_EQ(world.raycast(Vec3(0.f), kForward, 10.f)->collider, b);
}

// Refused in turn are a zero radius, a zero half-extent, layer 32, one past the last bit of a
// 32-bit mask, and a box as a character. Each must return a falsy id and leave the count at zero.
TEST(ColliderIds, RejectsShapesItCannotBuild) {
  PhysicsWorld world;
  EXPECT_FALSE(world.addCollider(ShapeDesc::sphere(0.f), Pose{}));
  EXPECT_FALSE(world.addCollider(ShapeDesc::box({1, 0, 1}), Pose{}));
  EXPECT_FALSE(world.addCollider(ShapeDesc::box(Vec3(1.f)), Pose{}, {.layer = 32}));
  EXPECT_FALSE(world.addCollider(ShapeDesc::box(Vec3(1.f)), Pose{}, {.motion = Motion::Character}));
  EXPECT_EQ(world.colliderCount(), 0u);
}

}  // namespace
}  // namespace engine
