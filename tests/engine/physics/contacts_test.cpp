/*
 * Checks which contact events a PhysicsWorld reports as bodies meet, part, are removed or change
 * layer rules. Tests change colliders between steps and read the outcome through the fixture:
 * stepEvents advances the world by 0.02 s and keeps one event type, and countOver sums that over
 * several steps. An enter event is expected once when a pair starts touching, not while it stays
 * in contact. In the trigger events compared here, a is the trigger and b the other collider.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

using Type = ContactEvent::Type;

Pose at(Vec3 p) {
  return Pose{p, identityQuat(), Vec3(1.f)};
}

class ContactsTest : public ::testing::Test {
 protected:
  // Steps once and returns the events of that step of the given type.
  std::vector<ContactEvent> stepEvents(Type type) {
    world.step(0.02f);
    // Events of other types from this step are dropped here, so a test cannot ask for a second
    // type afterwards without stepping again.
    std::vector<ContactEvent> all = world.takeContacts();
    std::erase_if(all, [type](const ContactEvent& e) { return e.type != type; });
    return all;
  }
  int countOver(int steps, Type type) {
    int n = 0;
    for (int i = 0; i < steps; ++i)
      n += static_cast<int>(stepEvents(type).size());
    return n;
  }
  PhysicsWorld world;
};

TEST_F(ContactsTest, TriggerEntersOncePerEntry) {
  ColliderId zone = world.addCollider(ShapeDesc::box(Vec3(1.f)), at(Vec3(0.f)),
                                      {.isTrigger = true, .userData = 11});
  ColliderId mover = world.addCollider(ShapeDesc::sphere(0.5f), at({5, 0, 0}),
                                       {.motion = Motion::Kinematic, .userData = 22});
  EXPECT_EQ(countOver(3, Type::TriggerEnter), 0);
  for (int entry = 0; entry < 2; ++entry) {
    world.setPose(mover, at({0.5f, 0, 0}));
    auto events = stepEvents(Type::TriggerEnter);
    ASSERT_EQ(events.size(), 1u) << "entry " << entry;
    EXPECT_EQ(events[0].a, zone);
    EXPECT_EQ(events[0].b, mover);
    EXPECT_EQ(events[0].userDataA, 11u);
    EXPECT_EQ(events[0].userDataB, 22u);
    world.setPose(mover, at({0.2f, 0, 0}));  // moving about inside is not a new entry
    EXPECT_EQ(countOver(5, Type::TriggerEnter), 0);
    // The steps spent outside let the world see the pair part; moving straight back without them
    // would look like staying inside.
    world.setPose(mover, at({5, 0, 0}));
    EXPECT_EQ(countOver(2, Type::TriggerEnter), 0);
  }
}

TEST_F(ContactsTest, TriggerSeesCollidersAlreadyInsideWhenCreatedOrEnabled) {
  // A resting dynamic body goes to sleep; the trigger must still notice it.
  world.addCollider(ShapeDesc::box({10, 0.5f, 10}), at({0, -0.5f, 0}));
  ColliderId crate =
      world.addCollider(ShapeDesc::box(Vec3(0.5f)), at({0, 0.5f, 0}), {.motion = Motion::Dynamic});
  EXPECT_EQ(countOver(200, Type::CollisionEnter), 1) << "landing, then resting quietly";
  ColliderId zone = world.addCollider(ShapeDesc::sphere(2.f), at({0, 1, 0}), {.isTrigger = true});
  auto events = stepEvents(Type::TriggerEnter);
  // The zone reaches down to y = -1 and overlaps the ground too, yet one event is expected,
  // because a static trigger and a static collider report nothing.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].b, crate);

  world.setEnabled(zone, false);
  EXPECT_EQ(countOver(2, Type::TriggerEnter), 0);
  world.setEnabled(zone, true);
  EXPECT_EQ(countOver(2, Type::TriggerEnter), 1);
}

TEST_F(ContactsTest, CharacterEntersTriggerAndStaticPairsStayQuiet) {
  world.addCollider(ShapeDesc::box(Vec3(1.f)), at(Vec3(0.f)), {.isTrigger = true});
  world.addCollider(ShapeDesc::box(Vec3(0.5f)), at(Vec3(0.f)));  // static inside a static trigger
  ColliderId hero = world.addCollider(ShapeDesc::capsule(0.4f, 1.8f, {0, 0.9f, 0}),
                                      at({0, -0.5f, 3}), {.motion = Motion::Character});
  EXPECT_EQ(countOver(2, Type::TriggerEnter), 0);
  // Asks for z = 0.5, but the static box's face at z = 0.5 holds the capsule of radius 0.4 near z
  // = 0.9. Its front is then well inside the trigger, which reaches z = 1.
  world.moveCharacter(hero, {0, 0, -2.5f});
  auto events = stepEvents(Type::TriggerEnter);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].b, hero);

  // A kinematic trigger, as carried by a moving soldier, does see static scenery.
  ColliderId scenery = world.addCollider(ShapeDesc::box(Vec3(1.f)), at({20, 0, 0}));
  ColliderId sight = world.addCollider(ShapeDesc::sphere(1.f), at({20, 0, 5}),
                                       {.isTrigger = true, .motion = Motion::Kinematic});
  EXPECT_EQ(countOver(2, Type::TriggerEnter), 0);
  world.setPose(sight, at({20, 0, 1.5f}));
  events = stepEvents(Type::TriggerEnter);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].a, sight);
  EXPECT_EQ(events[0].b, scenery);
}

TEST_F(ContactsTest, FallingBodyCollidesOnceOnLanding) {
  ColliderId ground =
      world.addCollider(ShapeDesc::box({10, 0.5f, 10}), at({0, -0.5f, 0}), {.userData = 1});
  ColliderId ball = world.addCollider(ShapeDesc::sphere(0.5f), at({0, 3, 0}),
                                      {.motion = Motion::Dynamic, .userData = 2});
  std::vector<ContactEvent> hits;
  int landedAt = -1;
  // Runs for 3 s, well past the landing, so a bounce or resting contact reported as a new hit
  // would make hits longer than one.
  for (int i = 0; i < 150; ++i) {
    for (const ContactEvent& e : stepEvents(Type::CollisionEnter)) {
      hits.push_back(e);
      if (landedAt < 0) landedAt = i;
    }
  }
  ASSERT_EQ(hits.size(), 1u);
  // The dynamic ball is a although the ground was created first. The normal points from b towards
  // a, and the relative velocity is that of a seen from b, hence about -7 while falling.
  EXPECT_EQ(hits[0].a, ball);
  EXPECT_EQ(hits[0].b, ground);
  EXPECT_EQ(hits[0].userDataB, 1u);
  EXPECT_NEAR(hits[0].normal.y, 1.f, 1e-3f);
  EXPECT_NEAR(hits[0].point.y, 0.f, 0.05f);
  // Free fall from 2.5 m takes about 0.71 s and ends near 7 m/s.
  EXPECT_NEAR(landedAt * 0.02f, 0.71f, 0.06f);
  EXPECT_NEAR(hits[0].relativeVelocity.y, -7.f, 0.4f);
  EXPECT_NEAR(world.pose(ball).position.y, 0.5f, 0.02f);
}

TEST_F(ContactsTest, SlidingAndRollingBodiesDoNotCollideAgain) {
  // Contact depth jitters around zero while bodies move along the ground.
  world.addCollider(ShapeDesc::box({50, 0.5f, 50}), at({0, -0.5f, 0}));
  ColliderId ball =
      world.addCollider(ShapeDesc::sphere(0.5f), at({0, 0.5f, 0}), {.motion = Motion::Dynamic});
  ColliderId crate =
      world.addCollider(ShapeDesc::box(Vec3(0.5f)), at({3, 0.6f, 0}), {.motion = Motion::Dynamic});
  world.setVelocity(ball, {5, 0, 0});
  world.setVelocity(crate, {0, 0, 4});
  // One landing each is expected. The crate slides off along z, out of the path of the ball
  // rolling along x; a hit between them would be a third event.
  EXPECT_EQ(countOver(300, Type::CollisionEnter), 2);
}

TEST_F(ContactsTest, RemovingAColliderForgetsItsPairs) {
  ColliderId zone =
      world.addCollider(ShapeDesc::box(Vec3(1.f)), at(Vec3(0.f)), {.isTrigger = true});
  ColliderId mover =
      world.addCollider(ShapeDesc::sphere(0.5f), at(Vec3(0.f)), {.motion = Motion::Kinematic});
  EXPECT_EQ(countOver(1, Type::TriggerEnter), 1);
  world.removeCollider(mover);
  EXPECT_EQ(countOver(2, Type::TriggerEnter), 0);
  // A new collider in the reused slot is a new entry.
  ColliderId next =
      world.addCollider(ShapeDesc::sphere(0.5f), at(Vec3(0.f)), {.motion = Motion::Kinematic});
  // The check below depends on this reuse: a pair remembered by index alone would hide the new
  // collider's entry.
  EXPECT_EQ(next.index, mover.index);
  auto events = stepEvents(Type::TriggerEnter);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].a, zone);
  EXPECT_EQ(events[0].b, next);
}

TEST_F(ContactsTest, LayerMatrixLetsBodiesPassThrough) {
  world.addCollider(ShapeDesc::box({10, 0.5f, 10}), at({0, -0.5f, 0}));
  ColliderId ghost = world.addCollider(ShapeDesc::sphere(0.5f), at({0, 1, 0}),
                                       {.layer = 3, .motion = Motion::Dynamic});
  // Applies to colliders already in the world, and in both directions: set as (0, 3), read back as
  // (3, 0).
  world.setLayerCollision(0, 3, false);
  EXPECT_FALSE(world.layersCollide(3, 0));
  EXPECT_EQ(countOver(60, Type::CollisionEnter), 0);
  EXPECT_LT(world.pose(ghost).position.y, -1.f);
  // Queries keep their own masks.
  EXPECT_EQ(world.overlapSphere(world.pose(ghost).position, 0.1f), std::vector<ColliderId>{ghost});

  world.setLayerCollision(0, 3, true);
  world.setPose(ghost, at({0, 1, 0}));
  // Clears the speed gained in 1.2 s of falling, so the second drop starts at rest with 0.5 m to
  // go.
  world.setVelocity(ghost, Vec3(0.f));
  EXPECT_EQ(countOver(60, Type::CollisionEnter), 1);
  EXPECT_NEAR(world.pose(ghost).position.y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace engine
