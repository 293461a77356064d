// A drag area for looking around. A finger that goes down inside the zone drags the pad until it
// lifts (it may leave the zone meanwhile). The axes are that finger's motion in the current frame
// in units of pixelsPerUnit() (a share of the screen width, so a swipe means the same on every
// screen), x positive to the right, y positive up the screen. They are not clamped: a fast swipe
// reads large values, as mouse motion does. They read 0 in frames without motion, when not
// dragging and while the pad is disabled. While the pointer is captured (a desktop's mouse look,
// engine::InputSystem::pointerCaptured) its motion drags the pad in the same units.
#pragma once

#include "engine/core/math.h"
#include "kits/touch/touch_control.h"

namespace kits {

class TouchPad : public TouchControl {
  COMMANDO_CLASS(TouchPad)
 public:
  // A swipe across the whole screen width reads this many units in all. The player's look turns
  // a tenth of a unit times its sensitivity (4 by default, 1 to 10 on the slider) in degrees, so
  // one full-width swipe turns about half round at the default, as players of phone shooters
  // expect (45 to 450 degrees over the slider's range); at 20 pixels a unit a 1280-pixel swipe
  // turned 26 degrees and turning round took seven.
  float unitsPerScreenWidth = 450.f;

  // Pixels of motion that read one unit on the current screen.
  float pixelsPerUnit() const;

  bool followsCapturedPointer = true;

  bool isDragging() const;
  float axisX() const { return axes().x; }
  float axisY() const { return axes().y; }
  engine::Vec2 axes() const;

  // Scenario control: drags with these axis values every frame until releaseDrag().
  void holdDrag(float ax, float ay);
  // Ends a held drag and lets go of any finger.
  void releaseDrag();
  bool holdingDrag() const { return holding_; }

 protected:
  void beginFrame() override;
  void touchBegan(const engine::Touch& touch, engine::Vec2 screen) override;
  void touchHeld(const engine::Touch& touch, engine::Vec2 screen) override;
  void touchEnded() override;

 private:
  bool holding_ = false;
  bool pointerLook_ = false;  // the captured pointer drags the pad this frame
  engine::Vec2 held_{0.f};
  engine::Vec2 touchAxes_{0.f};
};

}  // namespace kits
