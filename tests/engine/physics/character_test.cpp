/*
 * Checks how a character capsule moves through a PhysicsWorld when the caller supplies the
 * displacement, gravity included. The fixture's constructor builds the ground and the capsule and
 * settles it, so test bodies start with a grounded hero. They then add obstacles, move the hero
 * and compare its feet position and contact flags with distances worked out by hand. Expected gaps
 * to surfaces include kSkin, the clearance kept between capsule and obstacle.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

Pose at(Vec3 p) {
  return Pose{p, identityQuat(), Vec3(1.f)};
}

constexpr float kDt = 0.02f;
constexpr float kSkin = 0.02f;  // CharacterSettings default

// Flat ground with its top at y = 0 and a capsule (radius 0.5, height 2) standing on it, its pose
// at the feet.
class CharacterTest : public ::testing::Test {
 protected:
  CharacterTest() {
    world.addCollider(ShapeDesc::box({50, 0.5f, 50}), at({0, -0.5f, 0}));
    hero = world.addCollider(ShapeDesc::capsule(0.5f, 2.f, {0, 1, 0}), at({0, 0.1f, 0}),
                             {.motion = Motion::Character});
    settle();
  }
  // Five moves of 0.05 m ask for 0.25 m down, more than the 0.1 m starting gap, so the capsule
  // reaches the ground.
  void settle() {
    for (int i = 0; i < 5; ++i)
      world.moveCharacter(hero, {0, -0.05f, 0});
  }
  // Walks with gravity for `steps` moves at `velocity` m/s; returns the last result.
  MoveResult walk(Vec3 velocity, int steps) {
    MoveResult r;
    for (int i = 0; i < steps; ++i) {
      // moveCharacter takes a displacement, not a velocity: 2 m/s down becomes 0.04 m per move,
      // and 50 moves at 3 m/s ask for 3 m.
      r = world.moveCharacter(hero, (velocity + Vec3(0, -2.f, 0)) * kDt);
      world.step(kDt);
    }
    return r;
  }
  Vec3 feet() { return world.pose(hero).position; }

  PhysicsWorld world;
  ColliderId hero;
};

TEST_F(CharacterTest, StandsOnTheGroundWithItsSkin) {
  EXPECT_TRUE(world.isGrounded(hero));
  EXPECT_NEAR(feet().y, kSkin, 5e-3f);
}

TEST_F(CharacterTest, FallsUnderCallerGravityAndLands) {
  world.setPose(hero, at({0, 5, 0}));
  float vy = 0.f;
  int airborne = 0;
  // Relies on setPose dropping the grounded state left by settle(): if it lingered, the loop would
  // not run and airborne would stay 0. The cap of 200 moves, 4 s, ends a fall that never lands.
  for (int i = 0; i < 200 && !world.isGrounded(hero); ++i) {
    vy -= 9.81f * kDt;
    world.moveCharacter(hero, {0, vy * kDt, 0});
    ++airborne;
  }
  EXPECT_TRUE(world.isGrounded(hero));
  // Falling 5 m takes about 1 s.
  EXPECT_NEAR(airborne * kDt, 1.01f, 0.06f);
  EXPECT_NEAR(feet().y, kSkin, 5e-3f);
}

TEST_F(CharacterTest, StopsAtAWallAndSlidesAlongIt) {
  // Wall face at x = 2.
  world.addCollider(ShapeDesc::box({0.5f, 2, 20}), at({2.5f, 2, 0}));
  walk({3, 0, 0}, 50);
  EXPECT_NEAR(feet().x, 2.f - 0.5f - kSkin, 0.01f);
  EXPECT_NEAR(feet().z, 0.f, 1e-3f);

  float z0 = feet().z;
  MoveResult r = walk({3, 0, 3}, 50);  // diagonally into the wall: 3 m along it
  EXPECT_TRUE(r.hitSides);
  EXPECT_NEAR(feet().x, 2.f - 0.5f - kSkin, 0.01f);
  EXPECT_NEAR(feet().z - z0, 3.f, 0.02f);
  EXPECT_TRUE(world.isGrounded(hero));
}

TEST_F(CharacterTest, KeepsToTheGroundWalkingDownAStep) {
  world.addCollider(ShapeDesc::box({5, 0.1f, 2}), at({0, 0.1f, 0}));  // ledge top at 0.2, edge z=2
  world.setPose(hero, at({0, 0.3f, 0}));
  world.moveCharacter(hero, {0, -0.2f, 0});
  ASSERT_TRUE(world.isGrounded(hero));
  for (int i = 0; i < 60; ++i) {
    // 60 moves of 0.04 m reach z = 2.4, past the edge. The ledge is 0.2 m high but a move asks for
    // 0.04 m down, so checking inside the loop catches even a single airborne move.
    MoveResult r = world.moveCharacter(hero, Vec3(0, -2.f, 2) * kDt);
    EXPECT_TRUE(r.grounded) << "move " << i << " at z " << feet().z;
  }
  EXPECT_GT(feet().z, 2.3f);
  EXPECT_NEAR(feet().y, kSkin, 0.01f);
}

struct StepCase {
  float height;
  bool climbs;
};

class CharacterStep : public CharacterTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CharacterStep, ClimbsStepsUpToTheStepOffset) {
  const StepCase& c = GetParam();
  // Step face at z = 2.
  world.addCollider(ShapeDesc::box({5, c.height / 2, 5}), at({0, c.height / 2, 7}));
  // 100 moves ask for 4 m, so a hero that climbs passes z = 3, while a blocked one stays a radius
  // short of the face.
  walk({0, 0, 2}, 100);
  if (c.climbs) {
    EXPECT_GT(feet().z, 3.f);
    EXPECT_NEAR(feet().y, c.height + kSkin, 0.01f);
    EXPECT_TRUE(world.isGrounded(hero));
  } else {
    // Stopped by the face or, for low steps, by the round bottom meeting the edge.
    EXPECT_NEAR(feet().z, 1.5f, 0.03f);
    EXPECT_NEAR(feet().y, kSkin, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, CharacterStep,
                         ::testing::Values(StepCase{0.15f, true}, StepCase{0.28f, true},
                                           StepCase{0.4f, false}, StepCase{1.f, false}));

struct SlopeCase {
  float degrees;
  bool walkable;
};

class CharacterSlope : public CharacterTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(CharacterSlope, WalksUpOnlySlopesWithinTheLimit) {
  const SlopeCase& c = GetParam();
  // A long ramp rising towards +z from z = 2.
  float len = 10.f;
  float rad = glm::radians(c.degrees);
  // The sine term raises the centre so that the low end of the top face meets the ground, and the
  // cosine term takes off the half thickness; at 20 degrees y is 1.71 - 0.23 = 1.48.
  Vec3 center(0, std::sin(rad) * len / 2 - 0.25f * std::cos(rad), 2 + std::cos(rad) * len / 2);
  world.addCollider(ShapeDesc::box({5, 0.25f, len / 2}),
                    Pose{center, angleAxis(-c.degrees, kRight), Vec3(1.f)});
  walk({0, 0, 2}, 150);
  if (c.walkable) {
    EXPECT_GT(feet().y, 1.f);
    EXPECT_TRUE(world.isGrounded(hero));
  } else {
    EXPECT_LT(feet().y, 0.5f);
    EXPECT_LT(feet().z, 2.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, CharacterSlope,
                         ::testing::Values(SlopeCase{20.f, true}, SlopeCase{40.f, true},
                                           SlopeCase{55.f, false}, SlopeCase{70.f, false}));

TEST_F(CharacterTest, TriggersDoNotBlockAndCeilingsStopJumps) {
  world.addCollider(ShapeDesc::box({1, 2, 1}), at({0, 2, 3}), {.isTrigger = true});
  walk({0, 0, 3}, 50);
  EXPECT_NEAR(feet().z, 3.f, 0.02f);

  world.addCollider(ShapeDesc::box({5, 0.5f, 5}), at({0, 3.5f, 3}));  // ceiling underside at 3
  // Unblocked, the head would rise from about 2.02 to 4.02; the ceiling should hold it at 2.98.
  MoveResult r = world.moveCharacter(hero, {0, 2, 0});
  EXPECT_TRUE(r.hitAbove);
  EXPECT_FALSE(r.grounded);
  EXPECT_NEAR(feet().y + 2.f, 3.f - kSkin, 0.01f);
}

}  // namespace
}  // namespace engine
