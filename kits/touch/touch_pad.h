// A drag area for looking around. A finger that goes down inside the zone drags the pad until it
// lifts (it may leave the zone meanwhile). The axes are that finger's motion in the current frame
// divided by `pixelsPerUnit` (20 px of motion read 1), x positive to the right, y positive up
// the screen. They are not clamped: a fast swipe reads large values, as mouse motion does. They
// read 0 in frames without motion, when not dragging and while the pad is disabled.
#pragma once

#include "engine/core/math.h"
#include "kits/touch/touch_control.h"

namespace kits {

class TouchPad : public TouchControl {
  COMMANDO_CLASS(TouchPad)
 public:
  float pixelsPerUnit = 20.f;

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
  void beginFrame() override { touchAxes_ = engine::Vec2(0.f); }
  void touchBegan(const engine::Touch& touch, engine::Vec2 screen) override;
  void touchHeld(const engine::Touch& touch, engine::Vec2 screen) override;
  void touchEnded() override;

 private:
  bool holding_ = false;
  engine::Vec2 held_{0.f};
  engine::Vec2 touchAxes_{0.f};
};

}  // namespace kits
