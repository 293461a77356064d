/*
 * Turns a held finger's position into a stick deflection. touchBegan fixes the origin, and each
 * touchHeld recomputes the axes from the whole offset to it, so no error builds up between frames.
 * A scenario hold is stored apart and wins over the finger when the axes are read.
 */
#include "kits/touch/virtual_joystick.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "kits/touch/touch_controls_system.h"

namespace kits {

using engine::Vec2;

const engine::ClassInfo& VirtualJoystick::staticClassInfo() {
  static const auto info =
      engine::describeClass<VirtualJoystick, TouchControl>("VirtualJoystick", [](auto& c) {
        c.getter("horizontal", [](const VirtualJoystick& s) { return s.horizontalAxis(); });
        c.getter("vertical", [](const VirtualJoystick& s) { return s.verticalAxis(); });
        c.getter("activated", [](const VirtualJoystick& s) { return s.activated(); });
        c.field("radius", &VirtualJoystick::radius);
        c.op("SetActivated", &VirtualJoystick::setActivated);
        c.op("Release", &VirtualJoystick::release);
      });
  return info;
}

Vec2 clampToUnitCircle(Vec2 v) {
  // Scaling both parts alike keeps the direction: (1, 1) becomes about (0.71, 0.71). A zero vector
  // is never divided.
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 1.f ? v / len : v;
}

Vec2 VirtualJoystick::axes() const {
  if (!activated_ || !isActiveAndEnabled()) return Vec2(0.f);
  return holding_ ? held_ : touchAxes_;
}

void VirtualJoystick::setActivated(bool on) {
  // A scenario hold is not cleared here: it reads 0 while off and comes back when the stick is
  // switched on again.
  activated_ = on;
  if (!on) dropFinger();
}

void VirtualJoystick::hold(float x, float y) {
  holding_ = true;
  held_ = clampToUnitCircle(Vec2(x, y));
}

void VirtualJoystick::release() {
  holding_ = false;
  held_ = Vec2(0.f);
  dropFinger();
}

float VirtualJoystick::travel() const {
  // Without a widget or canvas the radius is already in pixels; at canvas scale 2, a radius of 100
  // is 200 pixels.
  if (!getComponent<engine::RectTransform>()) return radius;
  const engine::ScreenPlacement at = engine::screenPlacementOf(gameObject());
  return at.canvas ? radius * at.scale : radius;
}

Vec2 VirtualJoystick::fromOffset(Vec2 pixels) const {
  const float r = travel();
  // No travel reads neutral instead of dividing by zero.
  if (r <= 0.f) return Vec2(0.f);
  // Screen y grows downwards; the stick's vertical axis grows upwards.
  return clampToUnitCircle(Vec2(pixels.x, -pixels.y) / r);
}

void VirtualJoystick::touchBegan(const engine::Touch& touch, Vec2 screen) {
  // A fixed stick suits old devices whose players tap rather than slide onto it.
  origin_ = TouchControls::compatibility() ? screenRect(screen).center() : touch.position;
  // A floating stick starts at zero, while one centred on its zone deflects at once when touched
  // off-centre.
  touchAxes_ = fromOffset(touch.position - origin_);
}

void VirtualJoystick::touchHeld(const engine::Touch& touch, Vec2) {
  touchAxes_ = fromOffset(touch.position - origin_);
}

void VirtualJoystick::touchEnded() {
  touchAxes_ = Vec2(0.f);
}

}  // namespace kits
