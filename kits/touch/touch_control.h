// Base of the on-screen touch controls (joystick, button, pad). The TouchControlsSystem hands
// each control at most one finger: a touch that begins inside the control's zone, followed until
// it lifts or the control lets go. A control that is disabled, inactive or destroyed drops its
// finger at once and reads neutral.
//
// The zone: when the control's object is a widget (has an engine::RectTransform), its screen rect
// under the canvas is the zone and `zone` is not used; a widget under a disabled canvas takes no
// new fingers. Otherwise `zone` is.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/touch.h"
#include "engine/ui/rect.h"
#include "kits/touch/screen_zone.h"

namespace kits {

class TouchControlsSystem;

class TouchControl : public engine::Component {
  COMMANDO_CLASS(TouchControl)
 public:
  ScreenZone zone;

  // The finger this control follows, -1 when none.
  int fingerId() const { return finger_; }
  bool touched() const { return finger_ >= 0; }
  // The area the control listens to now, in screen pixels (y down); `screen` is the screen size.
  engine::Rect screenRect(engine::Vec2 screen) const;

  void onEnable() override;
  void onDisable() override;

 protected:
  // False while the control ignores touches (a deactivated joystick).
  virtual bool acceptsTouches() const { return true; }
  // Whether a finger that just went down at `position` belongs to this control.
  virtual bool claims(engine::Vec2 position, engine::Vec2 screen) const;
  // Once per frame before any touch call, while the control takes touches.
  virtual void beginFrame() {}
  virtual void touchBegan(const engine::Touch& touch, engine::Vec2 screen) = 0;
  // The followed finger is still down (moved or not); `screen` is the screen size in pixels.
  virtual void touchHeld(const engine::Touch& touch, engine::Vec2 screen) = 0;
  // The followed finger lifted or the control let it go.
  virtual void touchEnded() = 0;
  // Stops following the finger (it is not offered again: only new fingers are).
  void dropFinger();

 private:
  friend class TouchControlsSystem;
  int finger_ = -1;
};

}  // namespace kits
