/*
 * Checks the title screen's menus: which one opens, how they fade in, where Back leads, and what
 * the buttons open outside the game. Values that the scene reads at its start, such as the static
 * next flag, are set before enterMenu(). Results are then read from ui(), from the menus' canvas
 * groups, and from the engine trace, which records sounds, opened pages and platform calls. The
 * last test needs no menu scene and sets up its own engine for FbLogger.
 */
#include "engine/input/input_system.h"
#include "engine/platform/device.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/menus/fb_logger.h"
#include "tests/game/menus/menu_fixture.h"

namespace menutest {
namespace {

using MainMenu = MenuFixture;

TEST_F(MainMenu, OpensOnTheTitleMenuWithOneClickAndTheMenuMusic) {
  Time::setTimeScale(0.f);  // as a paused level leaves it
  enterMenu();
  EXPECT_EQ(ui().currentMenu, "MainMenu");
  // Shown whole and taking clicks from the first frame, with no fade from an empty screen.
  EXPECT_EQ(menu("MainMenu").alpha, 1.f);
  EXPECT_TRUE(menu("MainMenu").interactable);
  EXPECT_TRUE(menu("MainMenu").blocksRaycasts);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_EQ(clicks(), 1u);
  EXPECT_EQ(e.trace().count("sound", {{"clip", "music_menu"}, {"mode", "play"}}), 1u);
  for (const char* other : {"LevelSelection", "Settings", "ExitMenu"}) {
    EXPECT_EQ(menu(other).alpha, 0.f) << other;
    EXPECT_FALSE(menu(other).interactable) << other;
  }
}

TEST_F(MainMenu, NextFlagOpensTheLevelListOnceOnly) {
  // The flag is static and so survives the scene change. The menu clears it on reading, which is
  // why the second enterMenu() lands on the title menu.
  game::GameplayController::next = true;
  enterMenu();
  EXPECT_EQ(ui().currentMenu, "LevelSelection");
  EXPECT_EQ(menu("LevelSelection").alpha, 1.f);
  EXPECT_TRUE(menu("LevelSelection").interactable);
  EXPECT_FALSE(game::GameplayController::next);
  enterMenu();
  EXPECT_EQ(ui().currentMenu, "MainMenu");
}

TEST_F(MainMenu, MenuFadesInAndTakesInputOnlyWhenOpaque) {
  enterMenu();
  seconds(1.0);
  ui().OpenMenu("LevelSelection");
  CanvasGroup& cg = menu("LevelSelection");
  EXPECT_EQ(menu("MainMenu").alpha, 0.f);
  EXPECT_FALSE(menu("MainMenu").blocksRaycasts);
  int framesToOpaque = 0;
  // The limit of 100 frames turns a fade that never finishes into a failure instead of an endless
  // loop.
  while (cg.alpha < 1.f && framesToOpaque < 100) {
    EXPECT_FALSE(cg.interactable);
    EXPECT_FALSE(cg.blocksRaycasts);
    e.runFrame();
    ++framesToOpaque;
  }
  // Thirty equal steps in 0.5 s, so alpha grows by about 1/30 a frame.
  EXPECT_EQ(framesToOpaque, 30);  // 0.5 s at the initial speed
  EXPECT_FALSE(cg.interactable);  // from the frame after it reaches full opacity
  e.runFrame();
  EXPECT_TRUE(cg.interactable);
  EXPECT_TRUE(cg.blocksRaycasts);
  // canChange is down again once the fade is complete and input is on.
  EXPECT_FALSE(ui().canChange);
}

// Opening a menu normally drops the others to alpha 0 and fades the new one in. The menu already
// shown must not restart that fade, or it would blink and lose input for half a second.
TEST_F(MainMenu, ReopeningTheShownMenuKeepsItShown) {
  enterMenu();
  seconds(1.0);
  ui().OpenMenu("MainMenu");
  EXPECT_EQ(menu("MainMenu").alpha, 1.f);
  EXPECT_TRUE(menu("MainMenu").interactable);
  e.runFrame();
  EXPECT_TRUE(menu("MainMenu").interactable);
  EXPECT_FALSE(ui().canChange);
}

TEST_F(MainMenu, UnknownMenuHidesAllAndKeepsTheCurrentName) {
  enterMenu();
  seconds(1.0);
  // Names compare exactly, so the lower-case form matches no menu: the shown one is hidden and
  // nothing replaces it. The second spent waiting is twice the length of a fade, so a late fade-in
  // would be seen.
  ui().OpenMenu("mainmenu");
  EXPECT_EQ(ui().currentMenu, "MainMenu");
  EXPECT_EQ(menu("MainMenu").alpha, 0.f);
  seconds(1.0);
  EXPECT_EQ(menu("MainMenu").alpha, 0.f);
}

TEST_F(MainMenu, BackRules) {
  enterMenu();
  struct Case {
    const char* from;
    const char* to;
  };
  for (const Case c : {Case{"MainMenu", "ExitMenu"}, Case{"ExitMenu", "MainMenu"},
                       Case{"LevelSelection", "MainMenu"}, Case{"Settings", "MainMenu"},
                       Case{"Elsewhere", "Elsewhere"}}) {
    // Writing the name directly is enough, as Back() chooses its target from currentMenu and not
    // from what is visible. A name without a rule, like "Elsewhere", stays as it is.
    ui().currentMenu = c.from;
    ui().Back();
    EXPECT_EQ(ui().currentMenu, c.to) << c.from;
  }
}

TEST_F(MainMenu, EscapeKeyIsTheBackButton) {
  enterMenu();
  e.requireSystem<InputSystem>().setKey("escape", true);
  e.runFrame();
  EXPECT_EQ(ui().currentMenu, "ExitMenu");
}

TEST_F(MainMenu, OutsidePages) {
  enterMenu();
  const std::size_t clicksBefore = clicks();
  ui().OnButtonClick("MoreGames");
  ui().OnButtonClick("Rateus");
  ui().OnButtonClick("Share");
  // Differs from "Rateus" only in case and opens nothing, so the four calls leave two pages in the
  // trace: one for MoreGames and one for Rateus.
  ui().OnButtonClick("rateus");
  EXPECT_EQ(e.trace().count("url"), 2u);
  EXPECT_EQ(
      e.trace().count("url", {{"url", "https://play.google.com/store/apps/developer?id=Halvik"}}),
      1u);
  EXPECT_EQ(e.trace().count("url", {{"url", "https://play.google.com/store/apps/details?id=" +
                                                Device::packageIdentifier()}}),
            1u);
  EXPECT_EQ(clicks(), clicksBefore);
}

TEST_F(MainMenu, PopUpsShowAndHideWithThePlayButtonClick) {
  enterMenu();
  ui().settingsPanel_On();
  EXPECT_TRUE(ui().settingsPanel.activeSelf());
  ui().settingsPanel_Off();
  EXPECT_FALSE(ui().settingsPanel.activeSelf());
  ui().exitPanel_On();
  EXPECT_TRUE(ui().exitPanel.activeSelf());
  ui().exitPanel_Off();
  EXPECT_FALSE(ui().exitPanel.activeSelf());
  // The play-button click is the same clip as the button click in this scene.
  EXPECT_EQ(clicks(), 5u);
}

TEST_F(MainMenu, PlayGameAndQuit) {
  enterMenu();
  ui().quitApplication();
  // Quitting is only noted as a request, so the engine keeps running and the test can go on to
  // PlayGame().
  EXPECT_TRUE(e.requireSystem<DeviceService>().quitRequested());
  ui().PlayGame();
  e.runFrame();
  EXPECT_EQ(e.activeSceneName(), "CutScene");
}

TEST(FbLogger, SharesATwoLineTextAndOpensTheDetailsPage) {
  Engine e;
  e.makeCurrent();
  game::resetGameStatics();
  game::installGame(e, game::GameSetup{});
  game::FbLogger* fb = game::FbLogger::Instance();
  ASSERT_NE(fb, nullptr);
  EXPECT_EQ(game::FbLogger::Instance(), fb);
  fb->MoreApps();
  fb->RateUS();
  const std::string details =
      "https://play.google.com/store/apps/details?id=" + Device::packageIdentifier();
  // Both calls open the game's own details page, unlike the menu's MoreGames button, which opens
  // the developer page.
  EXPECT_EQ(e.trace().count("url", {{"url", details}}), 2u);
  fb->ShareAapp();
  // A single share makes five platform calls; the check below picks out the one that carries the
  // text.
  EXPECT_EQ(e.trace().count("platform"), 5u);
  // The first line ends with the question mark and a space; no line break at the end.
  const std::string text = "Check out " + Device::productName() + "? \n" + details;
  EXPECT_EQ(e.trace().count("platform", {{"method", "putExtra"}, {"args", "EXTRA_TEXT," + text}}),
            1u);
  game::resetGameStatics();
}

}  // namespace
}  // namespace menutest
