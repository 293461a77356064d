// The desktop's keys and mouse in a level, fed to the engine input as the window feeds them.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "game/player/desktop_controls.h"
#include "kits/touch/touch_pad.h"
#include "player_fixture.h"

namespace playertest {
namespace {

struct DesktopControlsTest : PlayerFixture {
  InputSystem& in() { return e.requireSystem<InputSystem>(); }
  game::DesktopControls& desk() { return *e.findObjectOfType<game::DesktopControls>(); }
  game::GameplayController& gc() { return *e.findObjectOfType<game::GameplayController>(); }
  // A click of the left mouse button on the view, as the window feeds it (a finger from the
  // pointer), at a third of the way down the right half.
  void clickView() {
    const float x = static_cast<float>(in().screenWidth()) * 0.8f;
    const float y = static_cast<float>(in().screenHeight()) * 0.3f;
    in().beginTouch(x, y, true);
    frames(1);
    in().endTouch();
    frames(1);
  }
  void tap(const char* key) {
    in().setKey(key, true);
    frames(1);
    in().setKey(key, false);
    frames(1);
  }
};

TEST_F(DesktopControlsTest, KeysMoveThePlayerLikeTheStick) {
  startLevel(kPlainLevel);
  frames(2);
  struct Case {
    const char* key;
    float moveX, moveY;
  };
  for (const Case c : {Case{"w", 0, 1},
                       {"up", 0, 1},
                       {"s", 0, -1},
                       {"down", 0, -1},
                       {"a", -1, 0},
                       {"left", -1, 0},
                       {"d", 1, 0},
                       {"right", 1, 0}}) {
    SCOPED_TRACE(c.key);
    in().setKey(c.key, true);
    frames(2);
    EXPECT_EQ(input().moveX, c.moveX);
    EXPECT_EQ(input().moveY, c.moveY);
    in().setKey(c.key, false);
    frames(2);
    EXPECT_EQ(input().moveX, 0.f);
    EXPECT_EQ(input().moveY, 0.f);
  }
  // Held for a second, W walks the player forward, the way it faces.
  const Vec3 from = player().gameObject().position();
  const Vec3 ahead = player().gameObject().forward();
  in().setKey("w", true);
  seconds(1.0);
  in().setKey("w", false);
  const Vec3 step = player().gameObject().position() - from;
  EXPECT_GT(glm::dot(step, ahead), 1.f);
}

TEST_F(DesktopControlsTest, AClickOnTheViewCapturesTheMouseForLookFireAndZoom) {
  startLevel(kPlainLevel);
  frames(2);
  // A real finger on the view drags it and takes nothing.
  in().beginTouch(1500, 300);
  frames(2);
  in().endTouch();
  frames(1);
  EXPECT_FALSE(in().pointerCaptured());

  clickView();
  ASSERT_TRUE(in().pointerCaptured());
  EXPECT_FALSE(input().canFire) << "the click that captures does not fire";
  // A mouse sweep across the screen's width turns the view half round, as a swipe does.
  const float start = look().rotationX;
  for (int i = 0; i < 10; ++i) {
    in().addPointerMotion(static_cast<float>(in().screenWidth()) / 10.f, 0.f);
    frames(1);
  }
  EXPECT_NEAR(look().rotationX - start, 180.f, 2.f);
  frames(3);  // no motion, no turn
  EXPECT_NEAR(look().rotationX - start, 180.f, 2.f);

  in().setPointerButton(0, true);
  frames(2);
  EXPECT_TRUE(input().fireHold);
  in().setPointerButton(0, false);
  frames(2);
  EXPECT_FALSE(input().fireHold);
  const bool zoomed = input().zoomHold;
  in().setPointerButton(1, true);
  frames(1);
  in().setPointerButton(1, false);
  frames(1);
  EXPECT_NE(input().zoomHold, zoomed);

  // Escape lets the pointer go and pauses; again, resumes. The pause's advert comes between.
  tap("escape");
  EXPECT_FALSE(in().pointerCaptured());
  EXPECT_TRUE(gc().gamePaused);
  clickView();
  EXPECT_FALSE(in().pointerCaptured()) << "no mouse look in a paused level";
  while (e.applicationPaused())
    frames(1);
  tap("escape");
  EXPECT_FALSE(gc().gamePaused);
}

TEST_F(DesktopControlsTest, ThePointerIsLetGoWhenAnAdvertOrTheLevelsEndComes) {
  startLevel(kPlainLevel);
  frames(2);
  clickView();
  ASSERT_TRUE(in().pointerCaptured());
  e.setApplicationPaused("advert", true);
  EXPECT_FALSE(in().pointerCaptured()) << "the player needs the pointer to close the advert";
  e.setApplicationPaused("advert", false);
  clickView();
  ASSERT_TRUE(in().pointerCaptured());
  in().setPointerButton(0, true);
  frames(1);
  ASSERT_TRUE(input().canFire);
  game::GameManager::instance->setPlayerHealth(0.f);
  frames(1);
  EXPECT_FALSE(in().pointerCaptured());
  EXPECT_FALSE(input().canFire) << "a lost pointer stops the fire";
  in().setPointerButton(0, false);
  tap("escape");
  EXPECT_FALSE(gc().gamePaused) << "Escape does not pause a level that is over";
}

TEST_F(DesktopControlsTest, KeysForSwitchGrenadeAndPickUpPressLikeTheirButtons) {
  startLevel(kPlainLevel);
  frames(2);
  struct Case {
    const char* key;
    bool game::InputControl::*command;
  };
  for (const Case c : {Case{"q", &game::InputControl::selectNextPress},
                       {"g", &game::InputControl::grenadeHold},
                       {"e", &game::InputControl::usePress}}) {
    SCOPED_TRACE(c.key);
    in().setKey(c.key, true);
    frames(1);
    EXPECT_TRUE(input().*c.command);
    frames(3);
    EXPECT_TRUE(input().*c.command) << "held while the key is";
    in().setKey(c.key, false);
    frames(1);
    EXPECT_FALSE(input().*c.command);
  }
}

TEST_F(DesktopControlsTest, TheFirstLevelShowsTheKeysOnceForAWhile) {
  for (const int level : {kPlainLevel, 1}) {
    SCOPED_TRACE(level);
    startLevel(level);
    frames(2);
    EXPECT_FALSE(e.find("Canvas/HUD/DesktopHint").valid()) << "not over the objective panel";
    gc()._levelObjectivePanel.setActive(false);
    frames(1);
    GameObject hint = e.find("Canvas/HUD/DesktopHint");
    if (level != kPlainLevel) {
      EXPECT_FALSE(hint.valid()) << "shown only on the first level";
      continue;
    }
    ASSERT_TRUE(hint.valid());
    EXPECT_NE(text("Canvas/HUD/DesktopHint/Text").find("W A S D"), std::string::npos);
    gameSeconds(desk().hintSeconds - 0.5f);
    EXPECT_TRUE(hint.activeSelf());
    gameSeconds(1.0);
    EXPECT_FALSE(hint.activeSelf());
  }
}

// On a touch screen the keys mean nothing: a finger drops the hint, and it stays away for the
// rest of the run. A mouse click, which stands in for a finger on the desktop, does not.
TEST_F(DesktopControlsTest, AFingerOnTheScreenDropsTheKeysHint) {
  startLevel(kPlainLevel);
  frames(2);
  clickView();
  EXPECT_FALSE(in().fingerSeen());
  gc()._levelObjectivePanel.setActive(false);
  frames(1);
  ASSERT_TRUE(e.find("Canvas/HUD/DesktopHint").valid());
  in().beginTouch(10.f, 10.f);
  frames(1);
  in().endTouch();
  frames(1);
  EXPECT_TRUE(in().fingerSeen());
  EXPECT_FALSE(e.find("Canvas/HUD/DesktopHint").valid()) << "dropped while it showed";
  startLevel(kPlainLevel);
  frames(2);
  gc()._levelObjectivePanel.setActive(false);
  frames(1);
  EXPECT_FALSE(e.find("Canvas/HUD/DesktopHint").valid()) << "not shown again in this run";
}

}  // namespace
}  // namespace playertest
