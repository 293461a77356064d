/*
 * Checks how touch input turns into player commands in the gameplay scene. A test starts a level
 * through the fixture, works the stick, a named button or a command method, and then reads the
 * InputControl, the weapon or the player. Moves from the stick and the hold flags are worked out
 * per frame, so they are read after frames(). Zoom, weapon switch, pick-up and grenade commands
 * change within the call itself and are read without running a frame.
 */
#include <gtest/gtest.h>

#include "game/player/ui_compatibility.h"
#include "kits/touch/touch_controls_system.h"
#include "kits/touch/virtual_joystick.h"
#include "player_fixture.h"

namespace playertest {
namespace {

struct StickCase {
  float x, y;    // stick deflection
  float mx, my;  // expected move command
  bool sprint;
};

// The dead zone is 0.25 of the stick's length and the rest is stretched to 0..1: 0.625 gives
// (0.625 - 0.25) / 0.75 = 0.5, and -0.8 gives -0.55 / 0.75 = -0.7333. Sprint is judged on the raw
// deflection, since -0.8 sprints although its rescaled value is short of 0.75.
TEST_F(PlayerFixture, StickGoesThroughTheDeadZoneAndSprintsFarForwardOrBack) {
  startLevel(kPlainLevel);
  game::InputControl& in = input();
  ASSERT_TRUE(in.Joystick);
  const StickCase cases[] = {
      {0.2f, 0.f, 0.f, 0.f, false},          // inside the dead zone
      {0.f, 0.625f, 0.f, 0.5f, false},       // rescaled: the edge maps to 0, full to 1
      {0.f, 1.f, 0.f, 1.f, true},            // full forward sprints
      {0.f, -0.8f, 0.f, -0.7333333f, true},  // far back sprints too
      {0.8f, 0.6f, 0.8f, 0.6f, false},       // length 1 keeps its direction; 0.6 is short of 0.75
  };
  for (const StickCase& c : cases) {
    in.Joystick->hold(c.x, c.y);
    frames(1);
    EXPECT_NEAR(in.moveX, c.mx, 1e-5f) << c.x << "," << c.y;
    EXPECT_NEAR(in.moveY, c.my, 1e-5f) << c.x << "," << c.y;
    EXPECT_EQ(in.sprintHold, c.sprint) << c.x << "," << c.y;
  }
  // The last case held the stick off centre, so zeros here show that letting go clears the move
  // instead of leaving the last one standing.
  in.Joystick->release();
  frames(1);
  EXPECT_EQ(in.moveX, 0.f);
  EXPECT_EQ(in.moveY, 0.f);
  EXPECT_FALSE(in.sprintHold);
}

TEST_F(PlayerFixture, StickMovesThePlayerForward) {
  startLevel(kPlainLevel);
  float z0 = player().gameObject().position().z;
  input().Joystick->hold(0.f, 1.f);
  frames(60);
  // Facing +z at the start pose: a second of sprint takes the player well forward.
  EXPECT_GT(player().gameObject().position().z - z0, 3.f);
}

// The stick stays at rest, so moveX and moveY must equal the button sums alone. Opposite
// directions cancel: left with right gives 0 on x, and forward with back gives 0 on y.
TEST_F(PlayerFixture, DigitalDirectionsAddToTheStick) {
  startLevel(kPlainLevel);
  game::InputControl& in = input();
  struct Case {
    bool l, r, f, b;
    float x, y;
  };
  for (Case c :
       {Case{true, false, true, false, -1.f, 1.f}, Case{true, true, false, true, 0.f, -1.f},
        Case{false, true, true, true, 1.f, 0.f}}) {
    // All four flags are written in each case, so nothing held in the case before leaks into the
    // next sum.
    in.leftHold = c.l;
    in.rightHold = c.r;
    in.forwardHold = c.f;
    in.backHold = c.b;
    frames(1);
    EXPECT_EQ(in.moveXButton, c.x);
    EXPECT_EQ(in.moveYButton, c.y);
    EXPECT_EQ(in.moveX, c.x);
    EXPECT_EQ(in.moveY, c.y);
  }
}

TEST_F(PlayerFixture, FireIsHeldExactlyFromThePressToTheRelease) {
  startLevel(kPlainLevel);
  game::InputControl& in = input();
  kits::VirtualButton& fire = button("FireBtn");
  frames(2);
  EXPECT_FALSE(in.fireHold);
  fire.press();
  // Several frames are checked because a command that lasted only for the frame of the press would
  // pass a single look.
  for (int i = 0; i < 5; ++i) {
    frames(1);
    EXPECT_TRUE(in.fireHold) << "frame " << i << " after the press";
  }
  fire.release();
  frames(1);
  EXPECT_FALSE(in.fireHold);
  EXPECT_FALSE(in.canFire);
}

TEST_F(PlayerFixture, HeldFireShootsThePistol) {
  startLevel(kPlainLevel);
  // The clip is read after two frames and before the press, so the count covers just the shots of
  // this hold.
  frames(2);
  int clip = weapons().currentWeapon()->clip;
  button("FireBtn").press();
  // At 60 frames a second this is 0.33 s: one shot at the start, one 0.25 s later, and the third
  // would need 0.5 s.
  frames(20);  // a third of a second: two shots at 0.25 s apart
  button("FireBtn").release();
  EXPECT_EQ(weapons().currentWeapon()->clip, clip - 2);
  // The shots leave from inside the player's body without hitting it.
  EXPECT_EQ(player().hitPoints, 100.f);
}

// A tap may flip the zoom once only. If both the press and the release flipped it, each tap would
// end where it began.
TEST_F(PlayerFixture, EachZoomTapFlipsTheZoom) {
  startLevel(kPlainLevel);
  game::InputControl& in = input();
  kits::VirtualButton& zoom = button("ZoomBtn");
  zoom.press();
  zoom.release();
  EXPECT_TRUE(in.zoomHold);
  zoom.press();
  zoom.release();
  EXPECT_FALSE(in.zoomHold);
  // By call the value passed does not matter either.
  in.Zoom_UI(false);
  EXPECT_TRUE(in.zoomHold);
  EXPECT_FALSE(in.canZoom);
  in.Zoom_UI(false);
  EXPECT_FALSE(in.zoomHold);
}

TEST_F(PlayerFixture, ButtonsSetTheirCommandsOnPressAndClearThemOnRelease) {
  startLevel(kPlainLevel);
  game::InputControl& in = input();
  kits::VirtualButton& sw = button("SwitchWeaponBtn");
  sw.press();
  EXPECT_TRUE(in.selectNextPress);
  sw.release();
  EXPECT_FALSE(in.selectNextPress);
  // Picking up drives two flags together, the press and the hold, and both must drop again with
  // false.
  in.PickWeapon(true);
  EXPECT_TRUE(in.usePress && in.useHold);
  in.PickWeapon(false);
  EXPECT_FALSE(in.usePress || in.useHold);
  // The grenade button is built hidden; by call its operation works all the same.
  in.ThrowGrenades(true);
  EXPECT_TRUE(in.grenadeHold);
  in.ThrowGrenades(false);
  EXPECT_FALSE(in.grenadeHold);
}

TEST_F(PlayerFixture, SniperLevelTurnsTheStickOff) {
  startLevel(kSniperLevel);
  game::InputControl& in = input();
  ASSERT_TRUE(in.Joystick);
  EXPECT_FALSE(in.Joystick->activated());
  EXPECT_FALSE(in.Joystick->enabled());
  // The stick is pushed fully forward while off, which on a plain level would give a move of 1 and
  // a sprint.
  in.Joystick->hold(0.f, 1.f);
  frames(10);
  EXPECT_EQ(in.moveX, 0.f);
  EXPECT_EQ(in.moveY, 0.f);
  EXPECT_FALSE(in.sprintHold);

  // Turning the stick back on must restore both states, activated and enabled, as the sniper level
  // clears both.
  in.enableJoystick(true);
  EXPECT_TRUE(in.Joystick->activated());
  EXPECT_TRUE(in.Joystick->enabled());
}

TEST_F(PlayerFixture, RestartingPlayerSuspendsInputButFire) {
  startLevel(kPlainLevel);
  game::InputControl& in = input();
  // Fire and a forward move are set up first, so that there is something to keep or drop once the
  // player restarts.
  in.Fire_UI(true);
  in.Joystick->hold(0.f, 1.f);
  frames(1);
  ASSERT_TRUE(in.fireHold);
  player().restarting = true;
  // The stick is reversed during the restart. Had it still been read, moveY would go from 1 to -1.
  in.Joystick->hold(0.f, -1.f);
  frames(3);
  // Fire_UI(false) is never called, so the drop comes from the frame update, which still handles
  // fire during a restart.
  EXPECT_FALSE(in.fireHold);
  EXPECT_EQ(in.moveY, 1.f);  // left as it was
}

TEST_F(PlayerFixture, PickUpControlsFollowTheKitsReticle) {
  startLevel(kPlainLevel);
  game::InputControl& in = input();
  ASSERT_TRUE(in.ItemPickUpObj.valid());
  EXPECT_FALSE(in.ItemPickUpObj.activeSelf());
  ASSERT_TRUE(player().onPickUpReticle);
  // The callback is called by hand in place of the kit, so no item has to lie in front of the
  // player.
  player().onPickUpReticle(true, "MP5 ammo");
  EXPECT_TRUE(in.ItemPickUpObj.activeSelf());
  EXPECT_EQ(in.ItemInfoTxt->text, "MP5 ammo");
  player().onPickUpReticle(false, "");
  EXPECT_FALSE(in.ItemPickUpObj.activeSelf());
  EXPECT_EQ(in.ItemInfoTxt->text, "");
}

TEST_F(PlayerFixture, CompatibilitySwitchReachesTheTouchControls) {
  startLevel(kPlainLevel);
  auto* ui = e.findObjectOfType<game::UICompatibility>();
  ASSERT_NE(ui, nullptr);
  // The first call goes by operation name and the second directly, so both ways in are covered.
  // The flag ends false.
  EXPECT_TRUE(e.callOperation(*ui, "SetCompatibility", Arg(true)));
  EXPECT_TRUE(kits::TouchControls::compatibility());
  ui->SetCompatibility(false);
  EXPECT_FALSE(kits::TouchControls::compatibility());
}

}  // namespace
}  // namespace playertest
