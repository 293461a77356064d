// Every screen of the game, laid out at the sizes of a 16:9 screen, a tablet and two phones wider
// than 16:9: texts fit their rects with the real font, and no button is covered by another widget.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/selector.h"
#include "engine/ui/font.h"
#include "engine/ui/layout_check.h"
#include "engine/ui/text.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/game_statics.h"
#include "game/scenes/scenario_steps.h"

namespace {

// One stop on a walk through the game. The last three fields default to empty, so an entry gives
// just as many as it needs.
struct Screen {
  const char* name;
  const char* steps;  // scenario lines that lead there from the screen before
  std::vector<std::pair<const char*, const char*>> texts = {};  // longest texts shown there
  // Panels meant to lie over the rest of the screen, such as Canvas/PausePanel; they are handed to
  // the layout check with the screen.
  std::vector<std::string> modals = {};
  std::vector<const char*> shown = {};  // shown there in other moments of play
};

// The order matters, because an entry without a load goes on from where the one before it stopped.
// The last story picture waits 13.5 seconds on top of the 0.5 already spent in scene 1, and "level
// complete" begins by clicking the resume button of the pause panel. A new entry in the middle
// must leave the game where the next one expects it. The expect lines make a wrong turn fail at
// once instead of checking the wrong screen.
const std::vector<Screen>& screens() {
  static const std::vector<Screen> all = {
      {"loading screen", "load 0\nwait 0.5\n"},
      {"first story picture", "load 1\nwait 0.5\n"},
      {"last story picture", "wait 13.5\n"},
      // The feed banners as a feed that answers shows them.
      {"main menu",
       "load 2\nuntil scene 2 within 2\nwait 0.7\n",
       {},
       {},
       {"Canvas/MainMenu/CrossPromoBanner/Picture", "Canvas/MainMenu/CrossPromoBanner/CloseBtn"}},
      {"level list", "call @UIManager OpenMenu LevelSelection\nwait 0.7\n"},
      {"level list, briefing",
       "click Canvas/LevelSelection/Levels/Level1\nwait 21\n"
       "expect text Canvas/LevelSelection/Briefing/LevelTxt == \"Level: 2\"\n",
       {{"Canvas/LevelSelection/Briefing/DescriptionTxt",
         "Sniper: cover the convoy: kill 12 terrorists"},
        {"Canvas/LevelSelection/Briefing/LevelTxt", "Level: 12"},
        {"Canvas/LevelSelection/Briefing/RewardTxt", "600"}},
       {},
       {"Canvas/LevelSelection/Briefing/GameStartPanel"}},
      {"store, guns",
       "call @UIManager OpenMenu Store\nwait 0.7\n",
       {{"Canvas/Store/TotalCashTxt", "99999"}},
       {},
       {"Canvas/Store/LetsGoBtn"}},  // once the shotgun is bought
      {"store, items", "call Canvas/Store OpenSubmenu ItemStore\nwait 0.7\n"},
      {"store, not enough cash",
       "call Canvas/Store OpenSubmenu GunStore\nwait 0.7\n"
       "click Canvas/Store/GunStore/SniperRifle/BuyBtn\nframes 2\nexpect active "
       "Canvas/Store/NotEnoughCash\n",
       {},
       {"Canvas/Store/NotEnoughCash"}},
      {"settings menu",
       "load 2\nwait 0.1\ncall @UIManager OpenMenu Settings\nwait 0.7\n",
       {},
       {},
       {"Canvas/Settings/CrossPromoBannerBig/Picture",
        "Canvas/Settings/CrossPromoBannerBig/CloseBtn"}},
      {"sound and music",
       "call @UIManager settingsPanel_On\nwait 0.3\nexpect active Canvas/SettingsPanel\n",
       {},
       {"Canvas/SettingsPanel"}},
      {"quit question",
       "load 2\nwait 0.7\ncall @UIManager exitPanel_On\nwait 0.3\nexpect active Canvas/ExitPanel\n",
       {},
       {"Canvas/ExitPanel"}},
      {"cutscene", "load 3\nwait 1\nexpect scene 3\n"},
      {"loading before a level", "load \"Loading 1\"\nwait 0.5\n"},
      {"level objective",
       "prefs int SelectedLevel 0\nload 4\nuntil scene 4 within 5\nframes 2\n",
       {},
       {"Canvas/ObjectivePanel"}},
      {"level HUD",
       "click Canvas/ObjectivePanel/CloseBtn\nwait 3.5\nexpect inactive Canvas/ObjectivePanel\n",
       {{"Canvas/HUD/WeaponPanel/GunBullets", "30/240"}, {"Canvas/HUD/TargetTxt", "12"}}},
      {"pause",
       "click Canvas/HUD/PauseBtn\nframes 1\nexpect active Canvas/PausePanel\n",
       {},
       {"Canvas/PausePanel"}},
      {"level complete",
       "click Canvas/PausePanel/ResumeBtn\n"
       "call @GameManager updateTerroristKills\ncall @GameManager updateTerroristKills\n"
       "call @GameManager updateTerroristKills\nwait 8\nexpect active Canvas/CompletePanel\n",
       {{"Canvas/CompletePanel/CashReward", "Reward added to your cash"}},
       {"Canvas/CompletePanel"}},
      {"level failed",
       "load 4\nuntil scene 4 within 5\nframes 2\n"
       "click Canvas/ObjectivePanel/CloseBtn\ncall @FPSPlayer ApplyDamage 100\nwait 8\n"
       "expect active Canvas/FailedPanel\n",
       {{"Canvas/FailedPanel/CashReward", "600"}},
       {"Canvas/FailedPanel"}},
  };
  return all;
}

// The parameter is the screen size in pixels, width first.
class LayoutCheckTest : public ::testing::TestWithParam<std::pair<int, int>> {};

// Walks one running game through the whole list at one screen size. At each stop it plays the
// steps, puts in the longest texts, shows the parts that are hidden at that moment and then checks
// the layout. That sequence matters: the briefing's steps expect "Level: 2", which the sample text
// "Level: 12" then replaces.
TEST_P(LayoutCheckTest, EveryScreenFitsItsTextsAndLeavesItsButtonsFree) {
  // Text sizes mean nothing without the real font, so the test stops here if it did not load.
  ASSERT_TRUE(engine::Font::ui().loaded()) << engine::Font::ui().error();
  const auto [width, height] = GetParam();
  // Statics outlive an engine, and the sizes can run one after another in one process. Each run
  // therefore clears them before it installs the game.
  game::resetGameStatics();
  engine::Engine e;
  game::installGame(e, game::GameSetup{});
  engine::ScenarioRunner runner(e);
  game::addGameScenarioSteps(runner);
  // Collects what the runner writes over the whole walk, so a failure late in the list prints the
  // steps that led to it.
  std::ostringstream report;
  // The game's own screens: no network fills, so no advert lies over them.
  std::string noAdverts;
  // Each name becomes one scenario line, for instance "ads AppLovin nofill". The names are the
  // keys the networks go by, so their spelling must stay as it is, "Ironsorce" included.
  for (const char* n : {"Facebook", "EngineAd", "Ironsorce", "AppLovin", "ChartBoost", "CustomeAds",
                        "rewardedVideo"})
    noAdverts += std::string("ads ") + n + " nofill\n";
  // The size is set before scene 0 loads, so the first screen is already built for it. At 1280 by
  // 720 the script reads "screen 1280 720", then "load 0" and "frames 1".
  ASSERT_TRUE(runner.runText(noAdverts + "screen " + std::to_string(width) + " " +
                                 std::to_string(height) + "\nload 0\nframes 1\n",
                             "start", report))
      << report.str();
  for (const Screen& s : screens()) {
    SCOPED_TRACE(s.name);
    // A failed step ends the test, since the screens after it build on this one.
    ASSERT_TRUE(runner.runText(s.steps, s.name, report)) << report.str();
    for (const auto& [path, text] : s.texts) {
      std::string error;
      engine::GameObject o = engine::resolveSelector(e, path, error);
      // An unknown path and an object without a Text both end up as null and fail with the path.
      auto* t = o.valid() ? o.getComponent<engine::Text>() : nullptr;
      ASSERT_NE(t, nullptr) << "no text at " << path;
      t->text = text;
    }
    // These objects are switched on by hand, so that they are measured together with what the
    // steps left visible.
    for (const char* path : s.shown) {
      std::string error;
      engine::GameObject o = engine::resolveSelector(e, path, error);
      ASSERT_TRUE(o.valid()) << error;
      o.setActive(true);
    }
    // Problems are added as failures that do not stop the walk, so one run lists those of every
    // screen it reaches.
    for (const std::string& problem : engine::checkLayout(e, s.modals))
      ADD_FAILURE() << s.name << " at " << width << " x " << height << ": " << problem;
  }
}

// The width-to-height ratios are about 1.78, 1.33, 2.17 and 2.33. Test names may hold just
// letters, digits and underscores, hence "1280x720" for the first.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheckTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1024, 768},
                                           std::pair{2340, 1080}, std::pair{2520, 1080}),
                         [](const auto& param) {
                           return std::to_string(param.param.first) + "x" +
                                  std::to_string(param.param.second);
                         });

}  // namespace
