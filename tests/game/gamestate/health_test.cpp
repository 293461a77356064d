#include "gameplay_fixture.h"

namespace gametest {
namespace {

using HealthTest = GameplayFixture;

struct ThresholdCase {
  float remaining;
  bool fails;
  float fill;
};

// The limit lies between 0.5, which fails, and 1, which does not. The bar shows health out of 100,
// so 0.5 fills 0.005.
TEST_F(HealthTest, FailureThresholdIsJustAboveZero) {
  const ThresholdCase cases[] = {
      {50.f, false, 0.5f}, {1.f, false, 0.01f}, {0.5f, true, 0.005f}, {0.f, true, 0.f}};
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE(c.remaining);
    startLevel(0, 1);
    const GameObject blood = gc().BloodImg;
    gm().setPlayerHealth(c.remaining);
    EXPECT_EQ(shown(gc()._levelFailed), c.fails);
    EXPECT_FALSE(shown(gc()._levelComplete));
    EXPECT_FLOAT_EQ(gc().PlayerHealthBar->fillAmount(), c.fill);
    EXPECT_FLOAT_EQ(gm().playerHealth, c.remaining);
    EXPECT_TRUE(shown(blood));
    seconds(0.55);
    EXPECT_FALSE(shown(blood)) << "the hit overlay lasts half a second";
    EXPECT_FALSE(PrefsStore::hasKey("TotalCash")) << "a failure pays nothing";
    EXPECT_EQ(PrefsStore::getInt("TotalLevels"), 1);
  }
}

TEST_F(HealthTest, ZeroHealthWithKillsStillNeededFails) {
  startLevel(0, 1);
  gm().updateTerroristKills();
  const auto vibrations = count("vibrate");
  gm().setPlayerHealth(0.f);
  EXPECT_EQ(gm().gameState, GameState::Failed);
  EXPECT_TRUE(shown(gc()._levelFailed));
  // Both display calls and the status check run the failure.
  EXPECT_EQ(count("vibrate"), vibrations + 3);
  EXPECT_EQ(count("log", {{"text", "levelFailed"}}), 1u) << "the panel fills once per showing";
}

// Mended: under one hit point the controller fails the level, and the manager counts the player
// as dead from the same threshold, so the level does not play on under its failed panel and
// complete later.
TEST_F(HealthTest, UnderOneHitPointTheLevelIsOverNotJustItsPanel) {
  startLevel(0, 1);
  gm().setPlayerHealth(0.5f);
  EXPECT_EQ(gm().gameState, GameState::Failed);
  EXPECT_TRUE(shown(gc()._levelFailed));
  killAll();
  seconds(3.1);
  EXPECT_EQ(gm().gameState, GameState::Failed);
  EXPECT_FALSE(shown(gc()._levelComplete));
  EXPECT_FALSE(PrefsStore::hasKey("TotalCash"));
  EXPECT_EQ(PrefsStore::getInt("TotalLevels"), 1);
}

// Mended: a kill after the loss (a grenade still in the air) completes nothing.
TEST_F(HealthTest, AKillAfterTheLossCompletesNothing) {
  startLevel(0, 1);
  gm().setPlayerHealth(0.f);
  killAll();
  seconds(3.1);
  EXPECT_EQ(gm().gameState, GameState::Failed);
  EXPECT_FALSE(shown(gc()._levelComplete));
  EXPECT_EQ(PrefsStore::getInt("TotalLevels"), 1);
}

// Mended: once the target is met, dying in the slow motion fails nothing.
TEST_F(HealthTest, ZeroHealthAfterTheTargetIsMetDoesNotFail) {
  startLevel(0, 1);
  killAll();
  gm().setPlayerHealth(0.f);
  EXPECT_EQ(gm().gameState, GameState::Completed);
  EXPECT_FALSE(shown(gc()._levelFailed));
  // The complete panel appears only after a delay of about three seconds, so both panels are
  // checked again once it has passed.
  seconds(3.1);
  EXPECT_TRUE(shown(gc()._levelComplete));
  EXPECT_FALSE(shown(gc()._levelFailed));
  EXPECT_EQ(PrefsStore::getInt("TotalCash"), 50);
  EXPECT_EQ(PrefsStore::getInt("TotalLevels"), 2);
}

}  // namespace
}  // namespace gametest
