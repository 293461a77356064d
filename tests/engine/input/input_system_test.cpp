/*
 * Feeds touches, pointer moves, keys and axis values to an input system between frames, then
 * checks what game code reads. Touch phases and button or key edges are worked out when a frame
 * runs, so those tests feed, run a frame and then read. A fed axis value, the capture state and
 * the screen size can be read back at once. The static Input calls answer for the current engine
 * and give neutral values when it has no input system, which is why the fixture makes its engine
 * current.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"

using namespace engine;

namespace {

struct InputTest : ::testing::Test {
  Engine e;
  // Needs the engine declared above it, and adds the system before the first frame, after which
  // the engine takes no more.
  InputSystem& in = e.addSystem<InputSystem>();
  InputTest() { e.makeCurrent(); }
};

TEST_F(InputTest, TouchPhasesFollowTheFedFingerOverFrames) {
  int id = in.beginTouch(100, 200);
  e.runFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::touch(0).fingerId, id);
  EXPECT_EQ(Input::touch(0).deltaPosition, Vec2(0.f));

  in.moveTouch(110, 190);
  e.runFrame();
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::touch(0).position, Vec2(110, 190));
  // The delta is measured from the previous frame: 110 - 100 = 10 and 190 - 200 = -10.
  EXPECT_EQ(Input::touch(0).deltaPosition, Vec2(10, -10));

  e.runFrame();
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::touch(0).deltaPosition, Vec2(0.f));

  in.endTouch();
  // A lifted finger stays listed for one frame as Ended, then goes; after that, index 0 gives a
  // touch whose finger id is -1.
  e.runFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);

  e.runFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::touch(0).fingerId, -1);
}

TEST_F(InputTest, TapWithinOneGapStillShowsBeganThenEnded) {
  in.beginTouch(5, 5);
  in.endTouch();
  // Both events are waiting by now, but a touch shows one phase per frame, so Ended is put off to
  // the next frame and a quick tap is not lost.
  e.runFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  e.runFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  e.runFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputTest, TwoFingersKeepTheirIdsAndFreedIdsAreReused) {
  int a = in.beginTouch(0, 0);
  int b = in.beginTouch(50, 50);
  EXPECT_NE(a, b);
  e.runFrame();
  in.moveTouch(1, 1, a);
  in.endTouch(b);
  e.runFrame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Ended);
  e.runFrame();
  EXPECT_EQ(in.touchCount(), 1);
  // The id is free again once its Ended frame has passed, and is handed out while the other finger
  // is still down.
  EXPECT_EQ(in.beginTouch(9, 9), b);
}

TEST_F(InputTest, PointerButtonsAndKeysReadDownHeldUpPerFrame) {
  in.setPointer(10, 20, true);
  // Fed as "Space" and read as "space": the case of a key name does not matter.
  in.setKey("Space", true);
  e.runFrame();
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_TRUE(Input::getKeyDown("space"));
  EXPECT_EQ(Input::mousePosition(), Vec2(10, 20));
  e.runFrame();
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_TRUE(Input::getKey("space"));
  EXPECT_FALSE(Input::getKeyDown("space"));
  in.setPointer(30, 20, false);
  in.setKey("space", false);
  e.runFrame();
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  EXPECT_FALSE(Input::getMouseButton(0));
  EXPECT_TRUE(Input::getKeyUp("space"));
  EXPECT_EQ(in.pointerReleasePosition(0), Vec2(30, 20));
  // A click inside one gap reads down and up in the same frame.
  in.setPointer(40, 40, true);
  // Unlike a touch, a button shows both edges in one frame, while the held state already reads
  // false.
  in.setPointer(40, 40, false);
  e.runFrame();
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  EXPECT_FALSE(Input::getMouseButton(0));
}

TEST_F(InputTest, AxesComeFromPointerMotionKeysAndFedValues) {
  in.setPointerPosition(100, 100);
  // Settles the starting position, so the next frame's motion is only the 20 pixels fed after it.
  e.runFrame();
  in.setPointerPosition(120, 80);
  in.setKey("d", true);
  e.runFrame();
  // Pixels are scaled by a tenth: 20 across gives 2. For Y, 80 - 100 = -20 has its sign turned, as
  // screen y grows downwards.
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 2.f);
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), 2.f);  // moved up the screen
  EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.f);
  EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0.f);
  // A fed value takes the place of the 1 from the held key, without waiting for a frame.
  in.setAxis("Horizontal", -0.5f);
  EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), -0.5f);
  e.runFrame();
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.f);
}

TEST_F(InputTest, ACapturedPointerAddsItsMotionAndIsLetGoOnPauseOrSceneChange) {
  in.setPointerPosition(100, 100);
  in.beginTouch(100, 100, true);
  in.beginTouch(300, 300);
  e.runFrame();
  EXPECT_TRUE(in.touch(0).fromPointer);
  EXPECT_FALSE(in.touch(1).fromPointer);
  in.setPointerCaptured(true);
  // Motions fed in one gap add up: 30 + 10 = 40 and -10 + 0 = -10.
  in.addPointerMotion(30, -10);
  in.addPointerMotion(10, 0);
  e.runFrame();
  EXPECT_EQ(in.pointerDelta(), Vec2(40, -10));
  EXPECT_EQ(in.pointerPosition(), Vec2(100, 100)) << "a captured pointer stays where it was";
  e.runFrame();
  EXPECT_EQ(in.pointerDelta(), Vec2(0.f));
  e.setApplicationPaused("advert", true);
  EXPECT_FALSE(in.pointerCaptured());
  e.setApplicationPaused("advert", false);
  // Captured afresh, as the pause let it go and ending the pause is not relied on to restore it.
  in.setPointerCaptured(true);
  const int scene = e.addScene({"Other", {}, {}});
  e.loadSceneNow(scene);
  EXPECT_FALSE(in.pointerCaptured());
}

// Works without the fixture, which would already have added an input system.
TEST(InputNeutralTest, NoSystemReadsNeutralValues) {
  Engine e;
  e.makeCurrent();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::screenWidth(), 1920);
  EXPECT_EQ(Input::screenHeight(), 1080);
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  EXPECT_EQ(Input::getAxis("Mouse X"), 0.f);
  auto& in = e.addSystem<InputSystem>();
  in.setScreenSize(800, 600);
  EXPECT_EQ(Input::screenWidth(), 800);
  in.setScreenSize(0, 600);  // ignored
  EXPECT_EQ(Input::screenHeight(), 600);
}

}  // namespace
