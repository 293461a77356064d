/*
 * Starts levels in the gameplay scene and checks what a player would meet there: the layout
 * switched on, its soldiers, the health bar, the panels, the sounds, and what survives a replay.
 * Each test calls startLevel first and then reads the state through gc(), gm() and the engine's
 * own searches. Tests that change something drive it through the same entry points as play, such
 * as applyDamage, clickObject or OnReplayPressed, and run frames where the effect needs time.
 */
#include "../gamestate/gameplay_fixture.h"
#include "engine/audio/audio_system.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/ui/ui_system.h"
#include "game/content/data_file.h"
#include "game/content/level_content.h"
#include "game/enemies/damage.h"
#include "game/enemies/terrorist_ai.h"
#include "game/scenes/level_soldiers.h"
#include "kits/fps/fps_player.h"
#include "kits/touch/virtual_joystick.h"

namespace gametest {
namespace {

using GameplaySceneTest = GameplayFixture;

TEST_F(GameplaySceneTest, OnlyTheSelectedLayoutIsActiveAndThePlayerStandsOnItsStart) {
  struct Case {
    int level;
    bool sniper;
  };
  // The cases take in the first and the last of the twelve layouts and both kinds of level. The
  // scene is started four times in one test, so a layout left on from the pass before would fail
  // the loop too.
  for (const Case c : {Case{0, false}, Case{4, true}, Case{9, true}, Case{11, false}}) {
    SCOPED_TRACE(c.level);
    startLevel(c.level, 12);
    const auto& layouts = gc().AllLevels;
    ASSERT_EQ(layouts.size(), 12u);
    for (std::size_t i = 0; i < layouts.size(); ++i)
      EXPECT_EQ(layouts[i].LevelObj.activeSelf(), static_cast<int>(i) == c.level);
    GameObject player = e.findWithTag("Player");
    const Vec3 start = layouts[c.level].PlayerStartPose.position();
    EXPECT_NEAR(player.position().x, start.x, 1e-3f);
    EXPECT_NEAR(player.position().z, start.z, 1e-3f);
    EXPECT_EQ(gc()._selectedLevel->isSniperLevel, c.sniper);
    // A sniper level has to leave the joystick both not activated and disabled; the other levels
    // need both.
    kits::VirtualJoystick* stick = input().Joystick.get();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->activated(), !c.sniper);
    EXPECT_EQ(stick->enabled(), !c.sniper);
  }
}

// Soldiers are not children of their layout, so they are reached through the list on its
// "Soldiers" marker. A missing marker or component gives an empty list, which the size check in
// the caller reports.
std::vector<GameObject> soldiersOf(GameObject levelObj) {
  GameObject marker = levelObj.findChild("Soldiers");
  auto* group = marker.valid() ? marker.getComponent<game::LevelSoldiers>() : nullptr;
  return group ? group->soldiers : std::vector<GameObject>{};
}

TEST_F(GameplaySceneTest, SoldiersAreRootsOnTheNavmeshSwitchedWithTheirLevel) {
  // The file is read a second time here, apart from the scene, so that the placed soldiers can be
  // compared with their definitions.
  game::LevelContent content;
  std::string error;
  ASSERT_TRUE(game::loadLevelContent(game::dataPath("levels.json"), content, error)) << error;
  for (int level : {0, 7}) {
    SCOPED_TRACE(level);
    startLevel(level, 12);
    frames(1);
    auto& layouts = gc().AllLevels;
    std::size_t all = 0;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
      const std::vector<GameObject> soldiers = soldiersOf(layouts[i].LevelObj);
      ASSERT_GE(soldiers.size(), 3u) << "level " << i;
      all += soldiers.size();
      for (GameObject s : soldiers) {
        EXPECT_FALSE(s.parent().valid()) << s.path() << ": hit-boxes look on the topmost object";
        EXPECT_EQ(s.activeSelf(), static_cast<int>(i) == level) << s.path();
        // Hidden levels' soldiers have not started: none alerted itself or joined the crowd.
        if (static_cast<int>(i) != level) {
          EXPECT_FALSE(s.requireComponent<game::TerroristAI>().isAlerted) << s.path();
        }
      }
    }
    // The search has to count inactive soldiers too, since those of the hidden levels are part of
    // the sum. A soldier that is on no layout's list would make the count too high.
    EXPECT_EQ(e.findObjectsOfType<game::TerroristAI>(true).size(), all);

    const std::vector<GameObject> mine = soldiersOf(layouts[level].LevelObj);
    const game::LayoutDef& def = content.layouts[static_cast<std::size_t>(level)];
    // Soldier k is compared with definition k below, so the sizes must agree before the loop
    // indexes both.
    ASSERT_EQ(mine.size(), def.soldiers.size());
    for (std::size_t k = 0; k < mine.size(); ++k) {
      GameObject s = mine[k];
      SCOPED_TRACE(s.path());
      auto* ai = s.getComponent<game::TerroristAI>();
      ASSERT_NE(ai, nullptr);
      ASSERT_TRUE(ai->agent);
      EXPECT_TRUE(ai->agent->isOnNavMesh());
      // Snapped onto the mesh where it was placed, not pushed off a prop.
      const Vec3 placed = def.area + def.soldiers[k].position;
      // Definitions hold positions relative to the layout's area: an area at x 200 and a soldier
      // at x 3 give 203 in the world.
      EXPECT_LT(glm::length(s.position() - placed), 0.3f);
      // After one frame a soldier that can alert others is already alerted itself, and one that
      // cannot is still calm.
      EXPECT_EQ(ai->isAlerted, ai->canAlertOther) << "the player starts out of hearing";
      // The hit-box on the body must refer back to the AI of this same soldier.
      EXPECT_EQ(s.findChild("Body").requireComponent<game::Damage>()._parent.get(), ai);
      // A route is needed for walking from the start or for following waypoints once alerted;
      // soldiers with neither behaviour are not checked for one.
      if (ai->_StartBehave == game::TerroristAI::WALKER ||
          ai->_AlertBehave == game::TerroristAI::WAYPOINTS) {
        ASSERT_TRUE(ai->wayPoints.valid());
        EXPECT_EQ(ai->_totalWaypoints.size(), ai->wayPoints.children().size());
        EXPECT_GE(ai->_totalWaypoints.size(), 2u);
      }
    }

    // Hiding the level hides its soldiers; showing it brings them back.
    layouts[level].LevelObj.setActive(false);
    // Being roots, the soldiers do not go inactive through the hierarchy, so the level has to pass
    // its switch on to them.
    for (GameObject s : mine)
      EXPECT_FALSE(s.activeSelf());
    layouts[level].LevelObj.setActive(true);
    for (GameObject s : mine)
      EXPECT_TRUE(s.activeSelf());
  }
}

// Full health is 100: a hit of 30 leaves 70 and a bar filled to 0.7. The second hit of 80 is more
// than what is left and must end the level.
TEST_F(GameplaySceneTest, PlayerDamageReachesTheHealthBar) {
  startLevel(0, 1);
  e.findObjectOfType<kits::FPSPlayer>()->applyDamage(30.f);
  EXPECT_FLOAT_EQ(gm().playerHealth, 70.f);
  EXPECT_FLOAT_EQ(gc().PlayerHealthBar->fillAmount(), 0.7f);
  e.findObjectOfType<kits::FPSPlayer>()->applyDamage(80.f);
  EXPECT_TRUE(shown(gc()._levelFailed));
}

TEST_F(GameplaySceneTest, ResultPanelsTakeClicksMeantForThePauseButton) {
  startLevel(0, 1);
  auto& ui = *e.system<UiSystem>();
  GameObject pause = e.find("Canvas/HUD/PauseBtn");
  // The objective panel is put away first, so that it cannot be what stops the first click.
  gc()._levelObjectivePanel.setActive(false);
  ASSERT_TRUE(ui.clickObject(pause));
  EXPECT_TRUE(gc().gamePaused);
  std::string why;
  EXPECT_FALSE(ui.clickObject(pause, &why));
  EXPECT_EQ(why, "covered by Canvas/PausePanel");
  ASSERT_TRUE(ui.clickObject(e.find("Canvas/PausePanel/ResumeBtn")));
  EXPECT_FALSE(gc().gamePaused);
  // Setting the health to zero opens the failed panel without any hit being dealt.
  gm().setPlayerHealth(0.f);
  EXPECT_FALSE(ui.clickObject(pause, &why));
  EXPECT_EQ(why, "covered by Canvas/FailedPanel");
}

TEST_F(GameplaySceneTest, GameDataAndSoundControllerOutliveTheScene) {
  startLevel(0, 1);
  // The addresses are kept to show after the replay that the same objects are still there, not
  // equal new ones.
  game::GameData* first = game::GameData::Instance.get();
  game::SoundController* sound = game::SoundController::instance_.get();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(e.requireSystem<AudioSystem>().isClipPlaying("music_ingame"));
  gc().OnReplayPressed();
  // The replayed scene brings its own copies of both objects; the frames give them time to start
  // and remove themselves.
  e.runFrame();
  e.runFrame();
  EXPECT_EQ(game::GameData::Instance.get(), first);
  EXPECT_EQ(game::SoundController::instance_.get(), sound);
  EXPECT_EQ(e.findObjectsOfType<game::GameData>().size(), 1u) << "the copy removed itself";
  EXPECT_EQ(e.findObjectsOfType<game::SoundController>().size(), 1u);
  EXPECT_EQ(gc()._selectedLevel->objective, first->getSelectedLevel(0, 0).objective);
}

struct SwitchCase {
  const char* name;
  // 0 leaves a switch on and 1 turns it off, the reverse of what the key names suggest.
  int soundKey, musicKey;
  bool music, reward, jingle;
};

TEST_F(GameplaySceneTest, SoundCallsFollowTheirSwitches) {
  // The "complete" jingle goes with the music switch and the "reward" clip with the sound switch,
  // so turning one off must silence one clip and keep the other.
  const SwitchCase cases[] = {{"both on", 0, 0, true, true, true},
                              {"sound off", 1, 0, true, false, true},
                              {"music off", 0, 1, false, true, false}};
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The switches are stored before the level starts, because the music is checked right after
    // the start.
    PrefsStore::setInt("IsSoundOn", c.soundKey);
    PrefsStore::setInt("IsMusicOn", c.musicKey);
    startLevel(0, 1);
    // Emptying the trace keeps the clips of the case before out of the counts below.
    e.trace().clear();
    EXPECT_EQ(e.requireSystem<AudioSystem>().isClipPlaying("music_ingame"), c.music);
    gc().LevelCompleted();
    gameSeconds(4.1);
    EXPECT_EQ(count("sound", {{"clip", "complete"}}), c.jingle ? 1u : 0u);
    EXPECT_EQ(count("sound", {{"clip", "reward"}}), c.reward ? 1u : 0u);
    gc().OnReplayPressed();
    e.runFrame();
  }
}

}  // namespace
}  // namespace gametest
