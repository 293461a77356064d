/*
 * Tests the menu's level list against the player's stored progress. Preferences are written first
 * and enterMenu then builds the list from them, so the order matters. Two stored counts work side
 * by side: TotalLevels decides which level buttons are white and can be chosen, while unLockLevels
 * decides how many lock overlays are hidden. Choosing a level types its briefing letter by letter,
 * and for an unlocked level also stores the choice and loads the cutscene.
 */
#include <cstdint>

#include "engine/ui/ui_system.h"
#include "tests/game/menus/menu_fixture.h"

namespace menutest {
namespace {

using LevelList = MenuFixture;

TEST_F(LevelList, FreshInstallationUnlocksOnlyTheFirstLevel) {
  enterMenu();
  EXPECT_EQ(PrefsStore::getInt("TotalLevels"), 1);
  EXPECT_TRUE(PrefsStore::hasKey("SelectedLevel"));
  EXPECT_EQ(PrefsStore::getInt("SelectedLevel"), 0);
  EXPECT_FALSE(PrefsStore::hasKey("unLockLevels"));
  ASSERT_EQ(static_cast<int>(ui().LevelButtons.size()), levelCount());
  // The first level has no overlay, so there is one fewer than there are buttons.
  ASSERT_EQ(static_cast<int>(ui().lockButtons.size()), levelCount() - 1);
  EXPECT_EQ(hiddenLocks(), 0);
  EXPECT_TRUE(white(0));
  for (int i = 1; i < levelCount(); ++i)
    EXPECT_FALSE(white(i)) << i;
  EXPECT_EQ(text("Canvas/LevelSelection/MissionTitleTxt"),
            game::GameData::Instance->Missions[0].name);
}

TEST_F(LevelList, StoredProgressIsKeptAtStartUp) {
  PrefsStore::setInt("TotalLevels", 4);
  PrefsStore::setInt("SelectedLevel", 2);
  enterMenu();
  EXPECT_EQ(PrefsStore::getInt("TotalLevels"), 4);
  EXPECT_EQ(PrefsStore::getInt("SelectedLevel"), 2);
  for (int i = 0; i < levelCount(); ++i)
    EXPECT_EQ(white(i), i < 4) << i;
}

// The file is the player's: a stored count below 1 locked every level, the first included.
TEST_F(LevelList, AStoredCountBelowOneStillUnlocksTheFirstLevel) {
  for (int stored : {0, -1, INT32_MIN}) {
    PrefsStore::setInt("TotalLevels", stored);
    PrefsStore::setInt("SelectedLevel", 5);
    enterMenu();
    EXPECT_TRUE(white(0)) << stored;
    EXPECT_FALSE(white(1)) << stored;
    // Choosing the first level must replace the stored 5, which proves that the level was accepted
    // and not just drawn as open.
    ui().SelectLevel(0);
    EXPECT_EQ(PrefsStore::getInt("SelectedLevel"), 0) << stored;
    EXPECT_NE(ui().levelDescription, "You have to complete the previous level") << stored;
  }
}

TEST_F(LevelList, LockOverlaysHiddenByStoredCountWithoutRunningPastTheEnd) {
  struct Case {
    int unLockLevels;
    int hidden;
  };
  // The last completion with every level unlocked stores N + 2, past the N - 1 overlays.
  const int n = 12;
  for (const Case c :
       {Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{5, 3}, Case{n + 1, n - 1}, Case{n + 2, n - 1}}) {
    PrefsStore::setInt("unLockLevels", c.unLockLevels);
    enterMenu();
    ASSERT_EQ(levelCount(), n);
    // The count read from the file is kept as stored minus 2, without limits, and only the hiding
    // is bounded. A stored 5 hides 3 overlays, 0 gives -2 and hides none, and 14 gives 12 but
    // hides just the 11 that exist.
    EXPECT_EQ(ui().unlockLevels, c.unLockLevels - 2);
    EXPECT_EQ(hiddenLocks(), c.hidden) << "unLockLevels " << c.unLockLevels;
    // The first overlays go first: overlay j covers level j + 1.
    for (int j = 0; j < c.hidden; ++j)
      EXPECT_FALSE(ui().lockButtons[static_cast<std::size_t>(j)].activeSelf());
  }
  EXPECT_EQ(e.trace().count("log", {{"text", "lock btns" + std::to_string(n)}}), 1u);
}

TEST_F(LevelList, LockedLevelIsRefusedWithItsMessage) {
  PrefsStore::setInt("TotalLevels", 3);
  enterMenu();
  // Switched on beforehand so that the refusal can be seen to hide it.
  ui().GameStartPanel.setActive(true);
  // Indices count from 0: with three levels unlocked, 0 to 2 are open and 3 is the first one
  // refused. The briefing still calls it level 4.
  ui().SelectLevel(3);
  const std::string message = "You have to complete the previous level";
  EXPECT_EQ(ui().levelDescription, message);
  EXPECT_EQ(text("Canvas/LevelSelection/Briefing/DescriptionTxt"), "Y");
  EXPECT_FALSE(ui().GameStartPanel.activeSelf());
  EXPECT_FALSE(e.find("Canvas/LoadingPanel").valid());
  // The first letter appears at once and the others every half second, so 39 letters are complete
  // within the 19.6 s waited here.
  seconds(0.5 * static_cast<double>(message.size()) + 0.1);
  EXPECT_EQ(text("Canvas/LevelSelection/Briefing/DescriptionTxt"), message);
  EXPECT_EQ(text("Canvas/LevelSelection/Briefing/LevelTxt"), "Level: 4");
  EXPECT_EQ(text("Canvas/LevelSelection/Briefing/RewardTxt"),
            std::to_string(game::GameData::Instance->Missions[0].Levels[3].reward));
  EXPECT_FALSE(ui().GameStartPanel.activeSelf());
  EXPECT_EQ(PrefsStore::getInt("SelectedLevel"), 0);
  EXPECT_EQ(e.activeSceneIndex(), game::kSceneMenu);
}

TEST_F(LevelList, EveryLevelButtonTakesAPlayersClick) {
  PrefsStore::setInt("TotalLevels", 1);
  enterMenu();
  ui().OpenMenu("LevelSelection");
  seconds(0.6);
  auto* events = e.system<UiSystem>();
  const int count = static_cast<int>(game::GameData::Instance->Missions[0].Levels.size());
  ASSERT_GT(count, 6);
  // Locked levels answer too, with the refusal, so every button must be reachable on screen.
  for (int i = count - 1; i >= 0; --i) {
    const std::string path = "Canvas/LevelSelection/Levels/Level" + std::to_string(i);
    std::string why;
    EXPECT_TRUE(events->clickObject(e.find(path), &why)) << path << ": " << why;
    // The current level follows the click even when the level is refused, which is the case for
    // all but the first.
    EXPECT_EQ(ui().currentLevel, i);
  }
}

TEST_F(LevelList, ChoiceStoresTheLevelAndOpensTheCutsceneTwoSecondsLater) {
  PrefsStore::setInt("TotalLevels", 3);
  enterMenu();
  ui().SelectLevel(2);
  EXPECT_EQ(PrefsStore::getInt("SelectedLevel"), 2);
  EXPECT_EQ(ui().currentLevel, 2);
  EXPECT_EQ(ui().levelDescription, game::GameData::Instance->Missions[0].Levels[2].objective);
  EXPECT_TRUE(e.find("Canvas/LoadingPanel").valid());
  // Just short of the two seconds. Letters typed at 0, 0.5, 1 and 1.5 s make the four expected in
  // the briefing.
  seconds(1.9);
  EXPECT_EQ(e.activeSceneIndex(), game::kSceneMenu);
  // The briefing has typed only a few letters; the load does not wait for it.
  EXPECT_EQ(text("Canvas/LevelSelection/Briefing/DescriptionTxt"),
            ui().levelDescription.substr(0, 4));
  seconds(0.2);
  EXPECT_EQ(e.activeSceneIndex(), game::kSceneCutScene);
  EXPECT_EQ(e.activeSceneName(), "CutScene");
}

TEST_F(LevelList, FinishedBriefingStopsEveryBriefing) {
  PrefsStore::setInt("TotalLevels", 1);
  enterMenu();
  ui().typingSpeed = 0.1f;
  ui().SelectLevel(5);  // refused: 39 letters
  seconds(0.35);
  // By now the refusal has typed about four letters. The short message ends within the next half
  // second and, started with true, opens the start panel that the refusal had closed.
  ui().startRoutine(ui().typeMyMessage("abc", true));
  // Both type into the same area; the short one ends first and stops the long one.
  seconds(0.5);
  const std::string after = text("Canvas/LevelSelection/Briefing/DescriptionTxt");
  EXPECT_TRUE(ui().GameStartPanel.activeSelf());
  // Time for some 20 more letters at 0.1 s each, so a refusal text still being typed would change
  // the area.
  seconds(2.0);
  EXPECT_EQ(text("Canvas/LevelSelection/Briefing/DescriptionTxt"), after);
  EXPECT_LT(after.size(), 12u);
}

TEST_F(LevelList, RewardedVideoUnlocksTheNextLevel) {
  PrefsStore::setInt("TotalLevels", 2);
  PrefsStore::setInt("unLockLevels", 3);
  enterMenu();
  ui().rewardedVideo();
  EXPECT_EQ(PrefsStore::getInt("TotalLevels"), 3);
  // The stored value is the old level count plus 2, here 2 + 2 = 4. Two overlays are then hidden,
  // those of levels 1 and 2, which matches the three white buttons.
  EXPECT_EQ(PrefsStore::getInt("unLockLevels"), 4);
  EXPECT_EQ(hiddenLocks(), 2);
  for (int i = 0; i < levelCount(); ++i)
    EXPECT_EQ(white(i), i < 3) << i;
  EXPECT_EQ(e.trace().count("log", {{"text", "LevelCompelte"}}), 1u);
}

TEST_F(LevelList, RewardedVideoWithEveryLevelUnlockedKeepsTheCount) {
  PrefsStore::setInt("TotalLevels", 12);
  enterMenu();
  ui().rewardedVideo();
  // The level count stays at 12, but the overlay count is still written, as 12 + 2 = 14, although
  // none was stored before. Hiding stops at the 11 overlays there are.
  EXPECT_EQ(PrefsStore::getInt("TotalLevels"), levelCount());
  EXPECT_EQ(PrefsStore::getInt("unLockLevels"), levelCount() + 2);
  EXPECT_EQ(hiddenLocks(), levelCount() - 1);
}

}  // namespace
}  // namespace menutest
