#include "game/enemies/firing_lanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/game/enemies/soldier_fixture.h"

namespace game::test {
namespace {

using engine::Vec3;

// Alerted followers on a circle 15 m round a player who cannot die, with kills that never end
// the level.
struct FiringLanesTest : SoldierTest {
  std::vector<TerroristAI*> crowd;

  void SetUp() override {
    SoldierTest::SetUp();
    armManager(1000);
    spawnPlayer({0.f, 0.f, 0.f});
    fps->hitPoints = fps->maximumHitPoints = 1e12f;
  }

  void surround(int count) {
    for (int i = 0; i < count; ++i) {
      const float a =
          2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
      crowd.push_back(
          spawnSoldier({15.f * std::sin(a), 0.f, 15.f * std::cos(a)},
                       [](TerroristAI& ai) { ai._AlertBehave = TerroristAI::FOLLOWER; }));
    }
    frames(1);
    for (auto* s : crowd)
      s->setAlert();
  }
  FiringLanes& lanes() { return engine.requireSystem<FiringLanes>(); }
  float fromPlayer(const TerroristAI* s) {
    const Vec3 d = s->gameObject().position() - player.position();
    return std::hypot(d.x, d.z);
  }
  int firing() {
    int n = 0;
    for (auto* s : crowd)
      n += !s->isDead && s->CanFire;
    return n;
  }
};

TEST_F(FiringLanesTest, AsManyFollowersAsLanesFightOnTheirOwn) {
  surround(FiringLanes::kLaneCount);
  seconds(20);
  EXPECT_FALSE(lanes().active());
  int held = 0;
  for (auto* s : crowd)
    held += s->lanePlace().held;
  EXPECT_EQ(held, 0);
  EXPECT_GT(firing(), 0) << "they close in to ShootingDistance and fire as ever";
}

// One more than there are lanes: every lane's front fires from the ring, the one left over queues
// behind a front, stands still and holds its fire; once a soldier dies and kLaneCount are left,
// everybody is let go and fights as before.
TEST_F(FiringLanesTest, BeyondTheLanesFrontsFireAndTheRestQueueUntilTheCrowdShrinks) {
  surround(FiringLanes::kLaneCount + 1);
  seconds(40);
  ASSERT_TRUE(lanes().active());
  ASSERT_EQ(lanes().queued(), crowd.size()) << "every soldier stands in a queue";
  TerroristAI* waiting = nullptr;
  for (int frame = 0; frame < 60; ++frame) {
    frames(1);
    EXPECT_LE(firing(), FiringLanes::kLaneCount);
    for (auto* s : crowd) {
      const auto& place = s->lanePlace();
      ASSERT_TRUE(s->standsInLane());
      if (place.front) {
        EXPECT_NEAR(fromPlayer(s), FiringLanes::kRingRadius, TerroristAI::kLaneArrival);
      } else {
        waiting = s;
        EXPECT_FALSE(s->CanFire) << "no ray from a queued soldier";
        EXPECT_LT(glm::length(s->agent->velocity()), 0.01f);
      }
    }
  }
  ASSERT_NE(waiting, nullptr);
  EXPECT_NEAR(fromPlayer(waiting), FiringLanes::kRingRadius + FiringLanes::kQueueSpacing,
              TerroristAI::kLaneArrival);
  EXPECT_GT(firing(), FiringLanes::kLaneCount / 2);

  // Its front dies: with kLaneCount followers left nobody holds a place.
  TerroristAI* front = nullptr;
  for (auto* s : crowd)
    if (s->lanePlace().front && s->lanePlace().lane == waiting->lanePlace().lane) front = s;
  ASSERT_NE(front, nullptr);
  hitBox(front, "Body")->ApplyDamage(500.f, {});
  frames(2);
  EXPECT_FALSE(lanes().active());
  EXPECT_FALSE(waiting->lanePlace().held);
  seconds(10);
  EXPECT_LT(fromPlayer(waiting), waiting->ShootingDistance) << "it fights as a follower again";
}

TEST_F(FiringLanesTest, AQueuedSoldierStepsUpWhenItsFrontDies) {
  surround(FiringLanes::kLaneCount + 4);
  seconds(40);
  ASSERT_EQ(lanes().queued(), crowd.size());
  TerroristAI* waiting = nullptr;
  for (auto* s : crowd)
    if (!s->lanePlace().front) waiting = s;
  ASSERT_NE(waiting, nullptr);
  for (auto* s : crowd)
    if (s->lanePlace().front && s->lanePlace().lane == waiting->lanePlace().lane)
      hitBox(s, "Body")->ApplyDamage(500.f, {});
  seconds(5);
  ASSERT_TRUE(lanes().active());
  EXPECT_TRUE(waiting->lanePlace().front);
  EXPECT_TRUE(waiting->standsInLane());
  EXPECT_NEAR(fromPlayer(waiting), FiringLanes::kRingRadius, TerroristAI::kLaneArrival);
  EXPECT_TRUE(waiting->CanFire);
}

}  // namespace
}  // namespace game::test
