#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "game/gamestate/level_pause.h"
#include "game/player/drag_handeler.h"
#include "game/player/rotate_camera_on_touch.h"
#include "kits/touch/touch_pad.h"
#include "player_fixture.h"

namespace playertest {
namespace {

kits::TouchPad& lookPad(Engine& e) {
  return *e.find("Canvas/HUD/Controls/LookPad").getComponent<kits::TouchPad>();
}

TEST_F(PlayerFixture, DraggedPadTurnsTheViewAtPointFourDegreesPerFrame) {
  startLevel(kPlainLevel);
  auto* drag = e.findObjectOfType<game::DragHandeler>();
  ASSERT_NE(drag, nullptr);
  ASSERT_TRUE(drag->MouseLook);
  frames(2);
  float start = look().rotationX;
  lookPad(e).holdDrag(1.f, 0.f);
  frames(1);
  // The first frame of the drag already turns: the handler updates before the look.
  EXPECT_NEAR(look().rotationX - start, 0.4f, 1e-4f);
  frames(9);
  EXPECT_NEAR(look().rotationX - start, 4.f, 1e-3f);
  EXPECT_EQ(drag->PointerPosition, Vec2(1.f, 0.f));

  lookPad(e).releaseDrag();
  frames(1);
  float held = look().rotationX;
  EXPECT_FALSE(look().touchAimingAllowed);
  EXPECT_EQ(look().touchLookVector, Vec2(0.f));
  EXPECT_EQ(drag->PointerPosition, Vec2(0.f));
  frames(5);
  EXPECT_EQ(look().rotationX, held);
  EXPECT_NEAR(held - start, 4.f, 1e-3f);  // the release frame did not turn
}

// A finger swiping across the whole screen at the default sensitivity turns the view half round,
// on a phone-sized screen as on a desktop window.
TEST_F(PlayerFixture, AFullWidthSwipeTurnsAboutHalfRound) {
  startLevel(kPlainLevel);
  auto& in = e.requireSystem<InputSystem>();
  for (const int width : {1280, 2400}) {
    SCOPED_TRACE(width);
    in.setScreenSize(width, width * 9 / 16);
    frames(2);
    const float start = look().rotationX;
    const float y = static_cast<float>(width) * 0.3f;
    in.beginTouch(static_cast<float>(width) * 0.5f + 1.f, y);
    frames(1);
    // The finger comes back to the left edge first (turning left), then sweeps to the right edge.
    const float w = static_cast<float>(width);
    for (int i = 1; i <= 10; ++i) {
      in.moveTouch(w * 0.5f - w * 0.05f * static_cast<float>(i), y);
      frames(1);
    }
    const float left = look().rotationX;
    EXPECT_NEAR(left - start, -90.f, 1.f);
    for (int i = 1; i <= 20; ++i) {
      in.moveTouch(w * 0.05f * static_cast<float>(i), y);
      frames(1);
    }
    in.endTouch();
    frames(1);
    EXPECT_NEAR(look().rotationX - left, 180.f, 2.f) << "one swipe across the screen";
  }
}

TEST_F(PlayerFixture, DisabledPadLeavesTheLookAlone) {
  startLevel(kPlainLevel);
  lookPad(e).holdDrag(1.f, 0.f);
  frames(1);
  lookPad(e).setEnabled(false);
  frames(1);
  // The handler does nothing at all, so the look keeps the last input it was given.
  EXPECT_TRUE(look().touchAimingAllowed);
  EXPECT_EQ(e.findObjectOfType<game::DragHandeler>()->PointerPosition, Vec2(1.f, 0.f));
}

TEST_F(PlayerFixture, PauseSliderSetsTheTurnRate) {
  startLevel(kPlainLevel);
  frames(2);
  e.findObjectOfType<game::GameplayController>()->GamePause();
  auto* pause = e.findObjectOfType<game::LevelPause>();
  ASSERT_NE(pause, nullptr);
  pause->updateSliderValue(6.5f);
  // Paused: the drag does not turn the view.
  lookPad(e).holdDrag(1.f, 0.f);
  float start = look().rotationX;
  frames(3);
  EXPECT_EQ(look().rotationX, start);
  e.findObjectOfType<game::GameplayController>()->GamePause();
  frames(2);  // the smoothed frame time settles after the pause
  float before = look().rotationX;
  frames(4);
  EXPECT_NEAR((look().rotationX - before) / 4.f, 0.4f * 6.5f / 4.f, 1e-4f);
}

TEST_F(PlayerFixture, LookStartsFromTheStartPoseHeading) {
  // A start pose turned away from +z must not snap back when the first drag begins.
  startLevel(kPlainLevel);
  EXPECT_NEAR(look().rotationX, player().gameObject().eulerAngles().y, 1e-3f);
}

// RotateCameraOnTouch in a bare engine with fed touches on a 1920 x 1080 screen.
struct RotateCameraTest : ::testing::Test {
  Engine e;
  InputSystem* in = nullptr;
  GameObject cam, target;
  game::RotateCameraOnTouch* rot = nullptr;

  void SetUp() override {
    e.makeCurrent();
    in = &e.addSystem<InputSystem>();
    in->setScreenSize(1920, 1080);
    target = e.createObject("Target");
    target.setPosition({10.f, 0.f, 0.f});  // due right of the camera: heading 90
    cam = e.createObject("Camera");
    rot = cam.addComponent<game::RotateCameraOnTouch>();
    rot->lookAtTarget = target;
    e.runFrame();
  }
  float heading() const { return cam.eulerAngles().y; }
  void drag(float fromX, float toX, float y0 = 500.f, float y1 = 500.f) {
    in->beginTouch(fromX, y0);
    e.runFrame();
    in->moveTouch(toX, y1);
    e.runFrame();
  }
};

TEST_F(RotateCameraTest, FacesTheTargetWithoutTouches) {
  e.runFrame();
  EXPECT_NEAR(heading(), 90.f, 1e-3f);
}

TEST_F(RotateCameraTest, DragTurnsBy180PerScreenWidthAndAccumulates) {
  drag(100.f, 580.f);
  EXPECT_NEAR(rot->xAngle, 45.f, 1e-4f);
  EXPECT_NEAR(heading(), 45.f, 1e-3f);
  EXPECT_EQ(rot->FirstPoint, Vec3(100.f, 500.f, 0.f));
  EXPECT_EQ(rot->SecondPoint, Vec3(580.f, 500.f, 0.f));
  EXPECT_EQ(rot->ThirdPoint, rot->SecondPoint);
  // The finger rests: the target again.
  e.runFrame();
  EXPECT_NEAR(heading(), 90.f, 1e-3f);
  in->endTouch();
  e.runFrame();
  e.runFrame();
  // A second drag starts from the heading the first one reached.
  drag(1000.f, 520.f);
  EXPECT_NEAR(rot->xAngle, 0.f, 1e-4f);
  EXPECT_NEAR(heading(), 0.f, 1e-3f);
  EXPECT_GT(e.trace().count("log", {{"text", "touch1"}}), 0u);
}

TEST_F(RotateCameraTest, VerticalDragChangesOnlyTheUnusedAngle) {
  drag(100.f, 580.f);
  in->endTouch();
  e.runFrame();
  drag(700.f, 700.f, 100.f, 640.f);
  EXPECT_NEAR(rot->yAngle, 45.f, 1e-4f);  // 540 of 1080 px at 90 per height
  EXPECT_NEAR(rot->xAngle, 45.f, 1e-4f);
  EXPECT_NEAR(heading(), 45.f, 1e-3f);
  EXPECT_NEAR(cam.eulerAngles().x, 0.f, 1e-3f);  // no pitch
}

}  // namespace
}  // namespace playertest
