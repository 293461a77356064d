/*
 * Tests when an alerted soldier shoots and what stops it. CanFire is a standing permission, kept
 * apart from whether a shot can happen: a blocked line or a freeze prevents shots but leaves it
 * set, and the end of the level withdraws it. Shots are counted by their sound and confirmed by
 * the player's lost hit points.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/game/enemies/soldier_fixture.h"

namespace game::test {
namespace {

using engine::Vec3;

// An alerted waypoint soldier without waypoints fires from where it stands, 10 units from the
// player, in ShootTime cycles.
struct FiringTest : SoldierTest {
  TerroristAI* shooter = nullptr;
  void SetUp() override {
    SoldierTest::SetUp();
    armManager();
    spawnPlayer({0.f, 0.f, 10.f});
    shooter = spawnSoldier({0.f, 0.f, 0.f});
    // One frame runs between spawning and the alert, as in the other soldier tests.
    frames(1);
    shooter->setAlert();
  }
  float damageTaken() const { return fps->maximumHitPoints - fps->hitPoints; }
};

TEST_F(FiringTest, AtMostOneShotPer0_3sOfLineOfFireEachDealing3_5) {
  const double start = engine.time().fixedTime;
  seconds(2.5);
  const double fired = engine.time().fixedTime - start;
  const auto shots = sounds("gunshot");
  ASSERT_GT(shots, 0u);
  // For 2.5 s the limits are 2.5 / 0.3 + 1 = 9.3 and 2.5 / 0.32 - 1 = 6.8, so 7 to 9 shots pass.
  // The slack covers where the window falls within the firing rhythm.
  EXPECT_LE(static_cast<double>(shots), fired / 0.3 + 1.0);
  EXPECT_GE(static_cast<double>(shots), fired / 0.32 - 1.0);
  EXPECT_FLOAT_EQ(damageTaken(), 3.5f * static_cast<float>(shots));
  EXPECT_EQ(engine.trace().count("sound", {{"clip", "gunshot"}}), shots) << "one sound per shot";
  EXPECT_GT(shooter->StateID, 2.f) << "in its firing stance";
}

TEST_F(FiringTest, ColliderBetweenMuzzleAndPlayerBlocksEveryShot) {
  // The wall stands halfway between the shooter at z 0 and the player at z 10.
  wall({0.f, 1.f, 5.f}, {6.f, 4.f, 0.5f});
  seconds(2.5);
  EXPECT_EQ(sounds("gunshot"), 0u);
  EXPECT_EQ(fps->hitPoints, fps->maximumHitPoints);
  EXPECT_TRUE(shooter->CanFire) << "keeps its stance";
  EXPECT_FALSE(shooter->muzzle.activeSelf()) << "no flash";
  EXPECT_EQ(shooter->OnHit.gameObject.name(), "Wall");
}

TEST_F(FiringTest, AnotherSoldierInTheLineOfFireBlocksToo) {
  TerroristAI* blocker = spawnSoldier({0.f, 0.f, 5.f});
  // Freezing keeps the blocker from shooting, so a count of zero gunshots speaks for both
  // soldiers.
  blocker->setFreez(true);
  seconds(2.5);
  EXPECT_EQ(sounds("gunshot"), 0u);
  EXPECT_EQ(fps->hitPoints, fps->maximumHitPoints);
}

TEST_F(FiringTest, KilledWhileFiringKeepsFiringUntilRemoved) {
  seconds(1.0);
  ASSERT_TRUE(shooter->CanFire);
  // Keep the object handle: it can still be asked whether it is valid after the soldier is
  // removed, which the raw pointer can't.
  engine::GameObject body = shooter->gameObject();
  hitBox(shooter, "Body")->ApplyDamage(500.f, {});
  ASSERT_TRUE(shooter->isDead);
  const auto before = sounds("gunshot");
  seconds(0.9);
  ASSERT_TRUE(body.valid());
  // At one shot per 0.3 s about three fit into 0.9 s; two are required, to allow for the start of
  // the window.
  EXPECT_GE(sounds("gunshot"), before + 2) << "the dead soldier's permission stays";
  seconds(0.2);
  EXPECT_FALSE(body.valid()) << "removed 1 s after death";
  const float taken = damageTaken();
  seconds(1.0);
  EXPECT_EQ(damageTaken(), taken);
}

TEST_F(FiringTest, FreezeStopsShotsButKeepsThePermission) {
  seconds(0.5);
  shooter->setFreez(true);
  // The baseline is read a frame after the freeze, so it is taken once the freeze has taken
  // effect.
  frames(1);
  const float taken = damageTaken();
  seconds(1.0);
  EXPECT_EQ(damageTaken(), taken);
  EXPECT_TRUE(shooter->CanFire);
  EXPECT_FALSE(shooter->muzzle.activeSelf());
  EXPECT_EQ(shooter->agent->speed(), 0.f);
  shooter->setFreez(false);
  seconds(1.0);
  EXPECT_GT(damageTaken(), taken);
}

TEST_F(FiringTest, LastTenthOfAHitReactionHoldsARunningSoldierStill) {
  TerroristAI* runner = spawnSoldier(
      {-30.f, 0.f, -30.f}, [](TerroristAI& t) { t._AlertBehave = TerroristAI::FOLLOWER; });
  frames(1);
  runner->setAlert();
  seconds(0.5);
  ASSERT_EQ(runner->agent->speed(), runner->runSpeed);
  hitBox(runner, "Body")->ApplyDamage(1.f, {});
  const std::string reaction = runner->hit;
  bool heldAtEnd = false, ranBefore = false;
  for (int f = 0; f < 120 && !heldAtEnd; ++f) {
    // The animation is read before the frame and the speed after it, because the soldier decides
    // its speed during the frame from the state it finds. The loop ends at the first hold, or
    // after 120 frames.
    const bool inLastTenth = runner->animator->currentStateName() == reaction &&
                             runner->animator->normalizedTime() > 0.9f;
    frames(1);
    if (inLastTenth)
      heldAtEnd = runner->agent->speed() == 0.f;
    else if (runner->animator->currentStateName() == reaction)
      ranBefore = runner->agent->speed() == runner->runSpeed;
  }
  EXPECT_TRUE(ranBefore) << "the early part of the reaction does not hold the soldier";
  EXPECT_TRUE(heldAtEnd);
  seconds(0.5);
  EXPECT_EQ(runner->animator->currentStateName(), "Locomotion");
  EXPECT_EQ(runner->agent->speed(), runner->runSpeed) << "runs again once the reaction ends";
}

TEST_F(FiringTest, LevelOverStopsEverySoldiersFireAtOnceAndKeepsTheBlend) {
  TerroristAI* runner = spawnSoldier(
      {-30.f, 0.f, -30.f}, [](TerroristAI& t) { t._AlertBehave = TerroristAI::FOLLOWER; });
  frames(1);
  runner->setAlert();
  seconds(1.0);
  ASSERT_GT(runner->StateID, 1.f);
  ASSERT_TRUE(shooter->CanFire);
  // Read before the level ends: the soldier's own StateID falls to 0 afterwards, but the animator
  // must keep this value.
  const float sent = runner->animator->getFloat("State_ID");
  manager->gameState = GameState::Failed;
  frames(1);
  const float taken = damageTaken();
  for (TerroristAI* t : {shooter, runner}) {
    EXPECT_FALSE(t->CanFire);
    EXPECT_FALSE(t->muzzle.activeSelf());
    EXPECT_EQ(t->agent->speed(), 0.f);
    // A destination equal to its own position leaves the soldier nowhere to go.
    EXPECT_TRUE(engine::samePosition(t->agent->destination(), t->gameObject().position()));
  }
  seconds(1.0);
  EXPECT_EQ(damageTaken(), taken);
  EXPECT_EQ(runner->animator->getFloat("State_ID"), sent) << "the last blend value stays";
  EXPECT_EQ(runner->StateID, 0.f);
}

}  // namespace
}  // namespace game::test
