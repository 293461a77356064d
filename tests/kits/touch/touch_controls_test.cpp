/*
 * Feeds simulated fingers to the stick, the pad and the button and checks what they report. A
 * touch is put into InputSystem with beginTouch, moveTouch or endTouch and reaches the controls in
 * the next runFrame, so the two alternate throughout. Touches are in pixels with y growing
 * downwards, while the axes of the controls read upwards as positive. A finger belongs to the
 * control it went down on, and hold, holdDrag and press put a control in the same state without
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "kits/touch/stick_knob.h"
#include "kits/touch/touch_controls_system.h"
#include "kits/touch/touch_pad.h"
#include "kits/touch/virtual_button.h"
#include "kits/touch/virtual_joystick.h"

using namespace engine;
using namespace kits;

namespace {

// Records the argument of every SetFiring call.
class FireSwitch : public Component {
  COMMANDO_CLASS(FireSwitch)
 public:
  // Kept in the order of the calls, so a repeated or missing call shows up in the comparison.
  std::vector<bool> calls;
  void setFiring(bool on) { calls.push_back(on); }
};

const ClassInfo& FireSwitch::staticClassInfo() {
  // The operation is registered under the text that the button test binds to, which is how the
  // button reaches the method.
  static const auto info = describeClass<FireSwitch, Component>(
      "FireSwitch", [](auto& c) { c.op("SetFiring", &FireSwitch::setFiring); });
  return info;
}

// Sets up an engine with the touch controls for each test. The fixture adds no input system
// itself: it looks up the one that is there after installTouchControls.
struct TouchTest : ::testing::Test {
  Engine e;
  TouchControlsSystem* controls = nullptr;
  InputSystem* in = nullptr;
  TouchTest() {
    e.makeCurrent();
    controls = &installTouchControls(e);
    in = e.system<InputSystem>();
  }
  template <class T>
  T* control(ScreenZone zone) {
    // The object is named after its class. The word template is required because the call depends
    // on T, and without it the < would be read as a comparison.
    T* c = createObject(T::staticClassInfo().name).template addComponent<T>();
    c->zone = zone;
    return c;
  }
};

TEST_F(TouchTest, JoystickAxesFollowTheFingerFromWhereItWentDown) {
  // The lower left quarter of the screen: on 1920 by 1080, x from 0 to 960 and y from 540 to 1080.
  auto* stick = control<VirtualJoystick>(ScreenZone::fraction(0, 0.5f, 0.5f, 0.5f));
  e.runFrame();
  in->beginTouch(100, 900);
  e.runFrame();
  // Going down sets the origin and nothing more, so the axes stay at zero until the finger moves.
  EXPECT_EQ(stick->axes(), Vec2(0.f));
  EXPECT_TRUE(stick->touched());

  struct Case {
    Vec2 to;
    Vec2 axes;
  };
  // The share of each axis on a diagonal of length 1, about 0.707.
  const float d = std::sqrt(0.5f);
  // Each move is measured from 100,900, where the finger went down, with a radius of 100 pixels.
  // For 300,700 the offset of 200 each way is about 283 long and is cut to length 1, giving 0.707
  // on both axes. Going beyond the radius does not pull the origin along, or the later cases would
  // be off.
  for (const Case& c : {Case{{150, 900}, {0.5f, 0.f}},   // right
                        Case{{100, 850}, {0.f, 0.5f}},   // up the screen reads positive
                        Case{{100, 1000}, {0.f, -1.f}},  // down, full radius
                        Case{{400, 900}, {1.f, 0.f}},    // beyond the radius
                        Case{{300, 700}, {d, d}},        // clamped to the circle, not the square
                        Case{{-100, 1100}, {-d, -d}}}) {
    in->moveTouch(c.to.x, c.to.y);
    e.runFrame();
    EXPECT_NEAR(stick->horizontalAxis(), c.axes.x, 1e-5f) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(stick->verticalAxis(), c.axes.y, 1e-5f) << c.to.x << "," << c.to.y;
  }

  in->endTouch();
  e.runFrame();
  EXPECT_EQ(stick->axes(), Vec2(0.f));
  EXPECT_FALSE(stick->touched());
}

TEST_F(TouchTest, JoystickIgnoresFingersOutsideItsZoneAndWhenDeactivated) {
  auto* stick = control<VirtualJoystick>(ScreenZone::pixels(0, 540, 960, 540));
  e.runFrame();
  in->beginTouch(1500, 900);  // right half: not the stick's
  e.runFrame();
  // Moving a finger that went down elsewhere must not wake the stick either.
  in->moveTouch(1600, 900);
  e.runFrame();
  EXPECT_FALSE(stick->touched());
  EXPECT_EQ(stick->horizontalAxis(), 0.f);
  in->endTouch();

  // The id is kept so that the later moves go to this finger, which stays down for the rest of the
  // test.
  int finger = in->beginTouch(100, 900);
  e.runFrame();
  in->moveTouch(200, 900, finger);
  e.runFrame();
  EXPECT_NEAR(stick->horizontalAxis(), 1.f, 1e-5f);

  stick->setActivated(false);
  // Switching off clears the axis at once, without waiting for a frame.
  EXPECT_EQ(stick->horizontalAxis(), 0.f);
  in->moveTouch(150, 900, finger);
  e.runFrame();
  EXPECT_EQ(stick->horizontalAxis(), 0.f);
  EXPECT_FALSE(stick->touched());

  // Switching back on does not pick up the finger that is still down; a new one works.
  stick->setActivated(true);
  in->moveTouch(180, 900, finger);
  e.runFrame();
  EXPECT_EQ(stick->horizontalAxis(), 0.f);

  stick->hold(0.3f, -0.4f);
  EXPECT_NEAR(stick->verticalAxis(), -0.4f, 1e-6f);
  // Disabling hides the held value without dropping it: the axes read zero, and 0.3 is back once
  // the stick is enabled. Only release clears it.
  stick->setEnabled(false);
  EXPECT_EQ(stick->axes(), Vec2(0.f));
  stick->setEnabled(true);
  EXPECT_NEAR(stick->horizontalAxis(), 0.3f, 1e-6f);
  stick->release();
  EXPECT_EQ(stick->axes(), Vec2(0.f));
}

TEST_F(TouchTest, CompatibilityModeCentresTheStickOnItsZone) {
  auto* stick = control<VirtualJoystick>(ScreenZone::pixels(0, 600, 400, 400));  // centre 200,800
  e.runFrame();
  TouchControls::setCompatibility(true);
  EXPECT_TRUE(TouchControls::compatibility());
  // The finger goes down 50 pixels right of the centre and gives 0.5 without moving. In the normal
  // mode the same touch would read zero.
  in->beginTouch(250, 800);
  e.runFrame();
  EXPECT_NEAR(stick->horizontalAxis(), 0.5f, 1e-5f);
  EXPECT_EQ(stick->origin(), Vec2(200, 800));
}

// Uses its own engine, since the fixture would have installed the system before the pad was made.
TEST(TouchControlsSystem, PicksUpControlsMadeBeforeItWasInstalled) {
  Engine e;
  e.makeCurrent();
  auto* pad = createObject("Pad").addComponent<TouchPad>();
  pad->zone = ScreenZone::fraction(0, 0, 1, 1);
  installTouchControls(e);
  e.requireSystem<InputSystem>().beginTouch(10, 10);
  e.runFrame();
  EXPECT_TRUE(pad->isDragging());
}

TEST_F(TouchTest, FingersAreNotSharedBetweenOverlappingControls) {
  auto* first = control<TouchPad>(ScreenZone::fraction(0, 0, 1, 1));
  auto* second = control<TouchPad>(ScreenZone::fraction(0, 0, 1, 1));
  e.runFrame();
  // Both zones cover the whole screen, so either finger would suit either pad. Each pad has to
  // take one and leave the other.
  in->beginTouch(10, 10);
  in->beginTouch(20, 20);
  e.runFrame();
  EXPECT_TRUE(first->isDragging());
  EXPECT_TRUE(second->isDragging());
  EXPECT_NE(first->fingerId(), second->fingerId());
}

TEST_F(TouchTest, PadReadsThisFramesMotionAndStopsOnRelease) {
  auto* pad = control<TouchPad>(ScreenZone::fraction(0.5f, 0, 0.5f, 1));
  e.runFrame();
  in->beginTouch(1500, 500);
  e.runFrame();
  EXPECT_TRUE(pad->isDragging());
  // The first frame of a touch has no motion to report, even though the drag has begun.
  EXPECT_EQ(pad->axes(), Vec2(0.f));

  // Units are shares of the screen width: 450 across the whole of it.
  ASSERT_EQ(in->screenWidth(), 1920);
  EXPECT_NEAR(pad->pixelsPerUnit(), 1920.f / 450.f, 1e-5f);
  // At 1920 / 450 = 4.27 pixels to a unit, 40 pixels right reads about 9.4 and 10 pixels up about
  // 2.3.
  in->moveTouch(1540, 490);
  e.runFrame();
  EXPECT_NEAR(pad->axisX(), 40.f * 450.f / 1920.f, 1e-4f);
  EXPECT_NEAR(pad->axisY(), 10.f * 450.f / 1920.f, 1e-4f);  // upwards reads positive

  e.runFrame();  // no motion this frame
  EXPECT_TRUE(pad->isDragging());
  // The pad reports the motion of one frame, unlike the stick, which holds its value for as long
  // as the finger is off its origin.
  EXPECT_EQ(pad->axes(), Vec2(0.f));

  in->moveTouch(100, 500);  // leaving the zone keeps the drag
  e.runFrame();
  EXPECT_NEAR(pad->axisX(), -1440.f * 450.f / 1920.f, 1e-3f);

  // The same share of a smaller screen reads the same.
  in->setScreenSize(1280, 720);
  // 640 pixels are half of the 1280 wide screen, hence 225 of the 450 units.
  in->moveTouch(100 + 640, 500);
  e.runFrame();
  EXPECT_NEAR(pad->axisX(), 225.f, 1e-3f);

  in->endTouch();
  e.runFrame();
  EXPECT_FALSE(pad->isDragging());
  EXPECT_EQ(pad->axes(), Vec2(0.f));

  pad->holdDrag(0.5f, -1.f);
  // A drag held by code keeps its value over frames until releaseDrag, where the motion of a
  // finger would read zero on the second.
  e.runFrame();
  e.runFrame();
  EXPECT_TRUE(pad->isDragging());
  EXPECT_EQ(pad->axes(), Vec2(0.5f, -1.f));
  pad->releaseDrag();
  EXPECT_FALSE(pad->isDragging());
  EXPECT_EQ(pad->axes(), Vec2(0.f));
}

TEST_F(TouchTest, ButtonCallsItsBindingWithTrueOnPressAndFalseOnRelease) {
  auto* fire = createObject("Player").addComponent<FireSwitch>();
  auto* button = control<VirtualButton>(ScreenZone::pixels(1700, 800, 200, 200));
  button->bind(fire->gameObject(), "SetFiring");
  std::vector<bool> heard;
  button->addListener([&](bool p) { heard.push_back(p); });
  e.runFrame();

  in->beginTouch(1800, 900);
  e.runFrame();
  EXPECT_TRUE(button->isPressed());
  // A move within the zone must not call the binding again.
  in->moveTouch(1810, 905);
  e.runFrame();
  in->endTouch();
  e.runFrame();
  EXPECT_FALSE(button->isPressed());

  in->beginTouch(1800, 900);
  e.runFrame();
  in->moveTouch(1000, 900);  // sliding off releases
  e.runFrame();
  EXPECT_FALSE(button->isPressed());
  in->moveTouch(1800, 900);  // and coming back does not press again
  e.runFrame();
  EXPECT_FALSE(button->isPressed());
  in->endTouch();
  e.runFrame();

  button->press();
  // The second press changes nothing, because the button is already down.
  button->press();
  button->release();
  button->press();
  button->setEnabled(false);  // a disabled button lets go
  // Four pairs, one for each way to let go: lifting the finger, sliding off, release, and
  // disabling the button. The binding and the listener hear the same calls in the same order.
  const std::vector<bool> expected{true, false, true, false, true, false, true, false};
  EXPECT_EQ(fire->calls, expected);
  EXPECT_EQ(heard, expected);
}

TEST_F(TouchTest, AWidgetControlListensToItsRectUnderAnEnabledCanvas) {
  GameObject canvasObject = createObject("Canvas");
  auto* canvas = canvasObject.addComponent<Canvas>();
  GameObject fireObject = createObject("Fire", canvasObject);
  // Anchored to the middle of the canvas with a size of 200, so the rect starts at 960 - 100 = 860
  // and 540 - 100 = 440.
  fireObject.addComponent<RectTransform>()->setAnchored({0.5f, 0.5f}, {0, 0}, {200, 200});
  auto* button = fireObject.addComponent<VirtualButton>();
  button->zone = ScreenZone::pixels(0, 0, 100, 100);  // not used by a widget
  e.runFrame();
  EXPECT_EQ(button->screenRect({1920, 1080}), (Rect{860, 440, 200, 200}));

  // The first point is inside the zone that a widget does not use. The second is on the right
  // edge, 860 + 200 = 1060, which no longer belongs to the rect.
  for (Vec2 miss : {Vec2(50, 50), Vec2(1060, 540)}) {
    in->beginTouch(miss.x, miss.y);
    e.runFrame();
    EXPECT_FALSE(button->isPressed()) << miss.x << "," << miss.y;
    in->endTouch();
    e.runFrame();
  }
  canvas->setEnabled(false);
  in->beginTouch(960, 540);
  e.runFrame();
  EXPECT_FALSE(button->isPressed());
  // The finger is lifted before the canvas comes back, so the press below comes from a new touch.
  in->endTouch();
  e.runFrame();
  canvas->setEnabled(true);
  in->beginTouch(960, 540);
  e.runFrame();
  EXPECT_TRUE(button->isPressed());
}

// A stick on a canvas keeps its size on every screen: the same share of the screen's travel gives
// the same axes, and its ring covers the same share of the screen.
TEST_F(TouchTest, AStickOnACanvasTravelsInCanvasUnits) {
  GameObject canvasObject = createObject("Canvas");
  auto* canvas = canvasObject.addComponent<Canvas>();
  canvas->referenceWidth = 1920.f;
  canvas->referenceHeight = 1080.f;
  // Halfway between matching width and height, which makes the scale the geometric mean of the two
  // ratios.
  canvas->matchWidthOrHeight = 0.5f;
  GameObject stickObject = createObject("Stick", canvasObject);
  stickObject.addComponent<RectTransform>()->setAnchored({0.f, 1.f}, {30, -30}, {460, 460});
  auto* stick = stickObject.addComponent<VirtualJoystick>();
  stick->radius = 150.f;
  auto* knob = stickObject.addComponent<StickKnob>();
  knob->base = createObject("Base", stickObject);
  // The ring is 300 across, twice the radius of 150, so it marks how far the finger can travel.
  knob->base.addComponent<RectTransform>()->setAnchored({0.5f, 0.5f}, {0, 0}, {300, 300});
  for (const Vec2 screen : {Vec2(1920, 1080), Vec2(640, 360), Vec2(2400, 1080)}) {
    SCOPED_TRACE(screen.x);
    in->setScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    e.runFrame();
    // Gives 1 at the reference size, 1/3 at 640 by 360 and about 1.118 at 2400 by 1080, so the
    // travel is 150, 50 and about 168 pixels.
    const float scale = std::sqrt(screen.x / 1920.f * screen.y / 1080.f);
    EXPECT_NEAR(stick->travel(), 150.f * scale, 1e-3f);
    const Rect zone = stick->screenRect(screen);
    in->beginTouch(zone.center().x, zone.center().y);
    e.runFrame();
    // 75 canvas units are half of the radius, so the axis has to read 0.5 on every screen.
    in->moveTouch(zone.center().x + 75.f * scale, zone.center().y);
    e.runFrame();
    EXPECT_NEAR(stick->horizontalAxis(), 0.5f, 1e-4f);
    EXPECT_NEAR(screenRectOf(knob->base).width, 300.f * scale, 0.5f) << "the ring";
    // Lifting the finger lets the next round start a new touch at the centre of the resized zone.
    in->endTouch();
    e.runFrame();
  }
}

}  // namespace
