/*
 * Tests how soldiers move between waypoints and towards the player, with the exact distances at
 * which their behaviour changes. A remaining distance below 7 counts as arrived, and the waiting
 * time runs from there until the next destination is set. An alerted follower chases until the
 * player is closer than its shooting distance. The tests watch the agent's destination and speed,
 * since a new destination is the visible sign of a decision.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/enemies/soldier_fixture.h"

namespace game::test {
namespace {

using engine::Vec3;

TEST_F(SoldierTest, SequentialPatrolGoesToWaypoints1_2_0_1WaitingStayTimeAtEach) {
  armManager();
  // The legs are at least 20 long, well above the arrival distance of 7, so the soldier really has
  // to walk them.
  const std::vector<Vec3> wp = {{0.f, 0.f, 0.f}, {20.f, 0.f, 0.f}, {20.f, 0.f, 20.f}};
  engine::GameObject container = waypoints({wp[0], wp[1], wp[2]});
  TerroristAI* ai = spawnSoldier(wp[0], [&](TerroristAI& t) {
    t._StartBehave = TerroristAI::WALKER;
    t.wayPoints = container;
  });
  engine::NavMeshAgent* agent = ai->agent.get();
  spawnPlayer({-30.f, 0.f, -30.f});  // far outside the detector

  struct Change {
    int waypoint;
    double at;
    double arrivedAt;  // when the remaining distance last fell below 7
  };
  std::vector<Change> changes;
  double arrivedAt = 0.0;
  bool walking = false;
  Vec3 dest = agent->destination();
  // Stops at the fourth change of destination, or after 3600 frames so that a stuck soldier can't
  // hang the test.
  for (int f = 0; f < 60 * 60 && changes.size() < 4; ++f) {
    frames(1);
    const double now = engine.time().time;
    const bool far = agent->remainingDistance() >= 7.f;
    // Arrival is the frame where the remaining distance goes from 7 or more to less. The walking
    // flag carries the previous frame's answer.
    if (walking && !far) arrivedAt = now;
    walking = far;
    if (!engine::samePosition(agent->destination(), dest)) {
      dest = agent->destination();
      // Stays -1 when the destination matches no waypoint, which then fails the order check.
      int index = -1;
      for (int i = 0; i < 3; ++i)
        if (engine::samePosition(dest, wp[static_cast<size_t>(i)])) index = i;
      changes.push_back({index, now, arrivedAt});
    }
  }
  ASSERT_EQ(changes.size(), 4u);
  // The soldier starts at waypoint 0, so the first trip goes to 1, and after 2 the list wraps
  // round to 0. The first wait is measured from time 0, the initial arrivedAt.
  const int order[] = {1, 2, 0, 1};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(changes[i].waypoint, order[i]) << "change " << i;
    // stayTimer adds each frame's time after arrival (one frame's slack either way).
    EXPECT_NEAR(changes[i].at - changes[i].arrivedAt, ai->StayTime, 2.0 / 60.0) << "change " << i;
  }
  EXPECT_EQ(ai->StayTime, 5.f);
  EXPECT_FALSE(ai->isAlerted);
}

TEST_F(SoldierTest, WaypointCloserThan7CountsAsArrivedAndIsNeverWalkedTo) {
  armManager();
  engine::GameObject container = waypoints({{0.f, 0.f, 0.f}, {6.9f, 0.f, 0.f}});
  TerroristAI* ai = spawnSoldier({0.f, 0.f, 0.f}, [&](TerroristAI& t) {
    t._StartBehave = TerroristAI::WALKER;
    t.wayPoints = container;
    t.StayTime = 1.f;
  });
  spawnPlayer({-30.f, 0.f, -30.f});
  const Vec3 start = ai->gameObject().position();
  // With a StayTime of 1 s the destination becomes the second waypoint after about 1 s. At 6.9
  // units it already counts as reached, so the soldier stands still through 1.7 s, and by 2.3 s
  // the next wait is over and the destination is waypoint 0.
  seconds(1.2);
  EXPECT_TRUE(engine::samePosition(ai->agent->destination(), {6.9f, 0.f, 0.f}));
  seconds(0.5);
  EXPECT_LT(engine::distance(ai->gameObject().position(), start), 1e-3f);
  EXPECT_EQ(ai->StateID, 0.f);
  EXPECT_EQ(ai->agent->speed(), 0.f);
  seconds(0.6);  // waited StayTime "there": the next waypoint is 0 again
  EXPECT_TRUE(engine::samePosition(ai->agent->destination(), {0.f, 0.f, 0.f}));
}

// Boundaries: remaining distance exactly 7 walks; distance to the player exactly
// ShootingDistance chases, just inside it fights.
TEST_F(SoldierTest, RemainingExactly7WalksAndExactlyShootingDistanceChases) {
  armManager();
  engine::GameObject container = waypoints({{0.f, 0.f, 0.f}, {7.f, 0.f, 0.f}});
  TerroristAI* walker = spawnSoldier({0.f, 0.f, 0.f}, [&](TerroristAI& t) {
    t._StartBehave = TerroristAI::WALKER;
    t.wayPoints = container;
    t.StayTime = 0.5f;
  });
  TerroristAI* chaser = spawnSoldier(
      {-20.f, 0.f, 20.f}, [](TerroristAI& t) { t._AlertBehave = TerroristAI::FOLLOWER; });
  TerroristAI* fighter = spawnSoldier(
      {-20.f, 0.f, -20.f}, [](TerroristAI& t) { t._AlertBehave = TerroristAI::FOLLOWER; });
  spawnPlayer({30.f, 0.f, 30.f});
  frames(1);
  // Walker: the frame that sets the destination still idles; the next one reads exactly 7.
  while (!engine::samePosition(walker->agent->destination(), {7.f, 0.f, 0.f}))
    frames(1);
  // Exact equality matters: a value just under 7 would count as arrived and test the wrong side of
  // the limit.
  ASSERT_EQ(walker->agent->remainingDistance(), 7.f);
  frames(1);
  EXPECT_EQ(walker->agent->speed(), walker->walkSpeed);
  EXPECT_GT(walker->StateID, 0.f);

  // The target is assigned directly, so neither soldier has to find the player first.
  chaser->PlayerTarget = player;
  fighter->PlayerTarget = player;
  chaser->setAlert();
  // Exactly 5 units away is still outside the range, so the chaser runs and takes the player's
  // position as its destination.
  player.setPosition(chaser->gameObject().position() + Vec3(0.f, 0.f, 5.f));
  frames(1);
  EXPECT_FALSE(chaser->CanFire);
  EXPECT_EQ(chaser->agent->speed(), chaser->runSpeed);
  EXPECT_TRUE(engine::samePosition(chaser->agent->destination(), player.position()));

  // The same player now moves to the second soldier, 40 units from the first. At 4.99 units it is
  // just inside the range, so the fighter stops and may fire.
  player.setPosition(fighter->gameObject().position() + Vec3(0.f, 0.f, 4.99f));
  fighter->setAlert();
  frames(1);
  EXPECT_TRUE(fighter->CanFire);
  EXPECT_EQ(fighter->agent->speed(), 0.f);
}

}  // namespace
}  // namespace game::test
