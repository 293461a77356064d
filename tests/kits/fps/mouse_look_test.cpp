/*
 * Drives the look component with steady touch input and checks the angles and field of view after
 * a known number of frames. Yaw ends up on the player's body and pitch on the camera object below
 * it, so the tests read both objects.
 */
#include <gtest/gtest.h>

#include "fps_fixture.h"
#include "kits/fps/mouse_look.h"

namespace kits::test {
namespace {

struct LookCase {
  float timeScale;
  float degreesPerFrame;
};

TEST_F(FpsKitTest, LookGrowsWithSensitivityAndTimeScale) {
  spawnPlayer();
  auto* look = player.getComponentInChildren<MouseLook>();
  ASSERT_NE(look, nullptr);
  look->setTouchAimingAllowed(true);
  look->setTouchLookInput(engine::Vec2(1.f, 0.f));
  // At full scale one frame turns 0.4 degrees, so three give 1.2. Half scale gives 0.6, and a
  // stopped clock gives no turn at all.
  for (LookCase c : {LookCase{1.f, 0.4f}, LookCase{0.5f, 0.2f}, LookCase{0.f, 0.f}}) {
    engine::Time::setTimeScale(c.timeScale);
    frames(1);  // settles the frame time after a change of scale
    float before = look->rotationX;
    frames(3);
    EXPECT_NEAR(look->rotationX - before, 3.f * c.degreesPerFrame, 1e-4f) << c.timeScale;
  }
  // The yaw turns the body, not the camera.
  float yaw = player.eulerAngles().y;
  EXPECT_NEAR(yaw, look->rotationX, 1e-3f);
  EXPECT_NEAR(look->gameObject().localEulerAngles().y, 0.f, 1e-3f);
}

TEST_F(FpsKitTest, LookPitchIsClampedAndTurnsOnlyTheCamera) {
  spawnPlayer();
  auto* look = player.getComponentInChildren<MouseLook>();
  look->setTouchAimingAllowed(true);
  look->setTouchLookInput(engine::Vec2(0.f, 10.f));  // 4 degrees up per frame
  // Forty frames at 4 degrees ask for 160, so the angle must be held by maximumY.
  frames(40);
  EXPECT_FLOAT_EQ(look->rotationY, look->maximumY);
  EXPECT_GT(look->gameObject().forward().y, 0.9f);
  EXPECT_NEAR(player.forward().y, 0.f, 1e-4f);

  // With touch aiming off, the opposite input has to be ignored, so the pitch stays at its limit.
  look->setTouchAimingAllowed(false);
  look->setTouchLookInput(engine::Vec2(0.f, -10.f));
  frames(3);
  EXPECT_FLOAT_EQ(look->rotationY, look->maximumY);
}

TEST_F(FpsKitTest, ZoomNarrowsTheFieldOfViewToTheWeapons) {
  spawnPlayer();
  auto* look = player.getComponentInChildren<MouseLook>();
  record->zoomHold = true;
  frames(1);
  EXPECT_FLOAT_EQ(look->fieldOfView, weapons->currentWeapon()->zoomFieldOfView);
  record->zoomHold = false;
  frames(1);
  EXPECT_FLOAT_EQ(look->fieldOfView, look->normalFieldOfView);
}

}  // namespace
}  // namespace kits::test
