// An on-screen stick. A finger that goes down inside the zone grabs it; the axes are the finger's
// offset from where it went down (or from the zone's centre in compatibility mode, see
// TouchControls), divided by the travel and clamped to the unit circle. Horizontal is
// positive to the right, vertical positive up the screen. Lifting the finger reads 0.
// Deactivated (setActivated(false)) or disabled, it reads 0 and ignores touches.
#pragma once

#include "engine/core/math.h"
#include "kits/touch/touch_control.h"

namespace kits {

class VirtualJoystick : public TouchControl {
  COMMANDO_CLASS(VirtualJoystick)
 public:
  // Finger travel for a full axis, in the units of the stick's canvas, so the stick keeps its
  // size on every screen (in pixels when the stick is no widget).
  float radius = 100.f;
  // The travel in screen pixels now.
  float travel() const;

  float horizontalAxis() const { return axes().x; }
  float verticalAxis() const { return axes().y; }
  // Both axes, each in -1..1, length at most 1.
  engine::Vec2 axes() const;

  bool activated() const { return activated_; }
  // Switching off lets go of the finger.
  void setActivated(bool on);

  // Scenario control: reads (x, y), clamped to the unit circle, as if a finger held the stick
  // there, until release().
  void hold(float x, float y);
  // Ends a hold and lets go of any finger.
  void release();
  bool holding() const { return holding_; }

  // Where the stick's centre is on screen while a finger holds it (for drawing), in pixels.
  engine::Vec2 origin() const { return origin_; }

 protected:
  bool acceptsTouches() const override { return activated_; }
  void touchBegan(const engine::Touch& touch, engine::Vec2 screen) override;
  void touchHeld(const engine::Touch& touch, engine::Vec2 screen) override;
  void touchEnded() override;

 private:
  engine::Vec2 fromOffset(engine::Vec2 pixels) const;

  bool activated_ = true;
  bool holding_ = false;
  engine::Vec2 held_{0.f};
  engine::Vec2 origin_{0.f};
  engine::Vec2 touchAxes_{0.f};
};

// Clamps a vector to length 1 (kept as it is when shorter).
engine::Vec2 clampToUnitCircle(engine::Vec2 v);

}  // namespace kits
