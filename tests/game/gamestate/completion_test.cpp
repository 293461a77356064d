/*
 * Drives level completion and checks what it leaves in the preferences, on screen and in the
 * static next flag. A test starts a level with chosen stored values, completes it directly or
 * through kills, then follows the continue, replay or home button. Scene changes need a frame to
 * run before the active scene is checked.
 */
#include "gameplay_fixture.h"

namespace gametest {
namespace {

using CompletionTest = GameplayFixture;

constexpr int kLevels = 12;  // data/levels.json; rewards are 50 + 50 * level

struct UnlockCase {
  const char* name;
  int selected, totalLevels;
  bool storeOpened;                 // "TotalCash" already holds 40
  int wantTotalLevels, wantUnlock;  // -1: "unLockLevels" absent
  int wantCash;
  int wantSelectedAfterContinue;
};

// Only finishing the highest unlocked level, selected + 1 == total, raises the unlock. With 2 of 3
// the total becomes 4, "unLockLevels" becomes 3 + 2 = 5, and the reward is 50 + 50 * 2 = 150 on
// top of the stored 40.
TEST_F(CompletionTest, UnlockAndCashArithmeticThenContinue) {
  const UnlockCase cases[] = {
      {"fresh install, level 0", 0, 1, false, 2, 3, 50, 1},
      {"highest level", 2, 3, true, 4, 5, 40 + 150, 3},
      {"replay of a lower level", 0, 3, true, 3, -1, 40 + 50, 1},
      {"last level with all unlocked", kLevels - 1, kLevels, true, kLevels, kLevels + 2, 40 + 600,
       0},
      {"level 1 of 2 unlocked", 1, 2, false, 3, 4, 100, 2},
  };
  for (const UnlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh preferences for each case, or the keys written by the last one would spoil the check
    // for an absent key.
    installMemoryPrefs(e);
    if (c.storeOpened) PrefsStore::setInt("TotalCash", 40);
    startLevel(c.selected, c.totalLevels);
    gc().LevelCompleted();
    EXPECT_EQ(PrefsStore::getInt("TotalLevels"), c.wantTotalLevels);
    if (c.wantUnlock < 0)
      EXPECT_FALSE(PrefsStore::hasKey("unLockLevels"));
    else
      EXPECT_EQ(PrefsStore::getInt("unLockLevels"), c.wantUnlock);
    EXPECT_EQ(PrefsStore::getInt("TotalCash"), c.wantCash);
    EXPECT_TRUE(shown(gc()._levelComplete));
    EXPECT_TRUE(GameplayController::next);
    gc().OnContinueePressed();
    EXPECT_EQ(PrefsStore::getInt("SelectedLevel"), c.wantSelectedAfterContinue);
    e.runFrame();
    EXPECT_EQ(e.activeSceneIndex(), game::kSceneMenu);
  }
}

TEST_F(CompletionTest, ContinueAfterTheLastOfFourLevelsWraps) {
  startLevel(3, 4);
  // Cut before the completion, so that both the unlock limit and the wrap see four levels: the
  // total stays 4, the unlock is 4 + 2, and level 3 + 1 wraps to 0.
  game::GameData::Instance->Missions[0].Levels.resize(4);
  gc().LevelCompleted();
  EXPECT_EQ(PrefsStore::getInt("TotalLevels"), 4);
  EXPECT_EQ(PrefsStore::getInt("unLockLevels"), 6);
  gc().OnContinueePressed();
  EXPECT_EQ(PrefsStore::getInt("SelectedLevel"), 0);
  EXPECT_TRUE(GameplayController::next);
}

// Mended: the completion may run again (every damage report after it does), but one level run
// pays its reward and applies its unlock once.
TEST_F(CompletionTest, ALevelRunPaysAndUnlocksOnce) {
  startLevel(2, 3);
  killAll();
  seconds(3.1);
  ASSERT_TRUE(shown(gc()._levelComplete));
  EXPECT_EQ(PrefsStore::getInt("TotalCash"), 150);
  // Each further completion vibrates once, which makes the repeats visible although the stored
  // values stay put.
  const auto vibrations = count("vibrate");
  gm().setPlayerHealth(60.f);
  gm().setPlayerHealth(20.f);
  EXPECT_EQ(count("vibrate"), vibrations + 2) << "the completion ran again, twice";
  EXPECT_EQ(PrefsStore::getInt("TotalCash"), 150);
  EXPECT_EQ(PrefsStore::getInt("TotalLevels"), 4);
  EXPECT_EQ(PrefsStore::getInt("unLockLevels"), 5);

  // Replaying is a new run and pays again; the unlock rule finds nothing to raise.
  gc().OnReplayPressed();
  e.runFrame();
  e.runFrame();
  // The total is now 4 and the level played is still 2, so 2 + 1 no longer matches it and only the
  // cash grows.
  killAll();
  seconds(3.1);
  EXPECT_EQ(PrefsStore::getInt("TotalCash"), 300);
  EXPECT_EQ(PrefsStore::getInt("TotalLevels"), 4);
}

TEST_F(CompletionTest, NextDecidesWhereHomeLeads) {
  startLevel(0, 1);
  EXPECT_FALSE(GameplayController::next);
  gm().setPlayerHealth(0.f);
  ASSERT_TRUE(shown(gc()._levelFailed));
  gc().OnHomePressed();
  e.runFrame();
  EXPECT_EQ(e.activeSceneIndex(), game::kSceneMenu);
  EXPECT_FALSE(GameplayController::next) << "after a failure the menu opens on the title";

  startLevel(0, 1);
  gc().LevelCompleted();
  gc().OnHomePressed();
  e.runFrame();
  EXPECT_EQ(e.activeSceneIndex(), game::kSceneMenu);
  EXPECT_TRUE(GameplayController::next) << "after a completion on the level list";
  // The flag is static and outlives the scene, so it is still true here until the new level clears
  // it.
  startLevel(0, 2);
  EXPECT_FALSE(GameplayController::next) << "a level start resets it";
}

}  // namespace
}  // namespace gametest
