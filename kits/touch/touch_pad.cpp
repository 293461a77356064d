/*
 * Turns finger or captured-pointer motion into look axes. beginFrame clears the frame's value and
 * fills it from a captured pointer; touchHeld comes later in the same pass and overwrites it when
 * a finger is on the pad. A scenario drag is stored apart and wins over both when axes() is read.
 */
#include "kits/touch/touch_pad.h"

#include "engine/input/input.h"
#include "engine/input/input_system.h"

namespace kits {

using engine::Vec2;

const engine::ClassInfo& TouchPad::staticClassInfo() {
  static const auto info = engine::describeClass<TouchPad, TouchControl>("TouchPad", [](auto& c) {
    c.getter("dragging", [](const TouchPad& s) { return s.isDragging(); });
    c.getter("axisX", [](const TouchPad& s) { return s.axisX(); });
    c.getter("axisY", [](const TouchPad& s) { return s.axisY(); });
    c.field("unitsPerScreenWidth", &TouchPad::unitsPerScreenWidth);
    c.field("followsCapturedPointer", &TouchPad::followsCapturedPointer);
    c.op("ReleaseDrag", &TouchPad::releaseDrag);
  });
  return info;
}

bool TouchPad::isDragging() const {
  return isActiveAndEnabled() && (holding_ || touched() || pointerLook_);
}

void TouchPad::beginFrame() {
  touchAxes_ = Vec2(0.f);
  const engine::InputSystem* in = engine::Input::system();
  pointerLook_ = followsCapturedPointer && in && in->pointerCaptured();
  if (!pointerLook_ || unitsPerScreenWidth <= 0.f || in->screenWidth() <= 0) return;
  const Vec2 d = in->pointerDelta();
  // At 450 units per width on a 1280-pixel screen, a move of 64 pixels to the right reads 22.5.
  touchAxes_ = Vec2(d.x, -d.y) * unitsPerScreenWidth / static_cast<float>(in->screenWidth());
}

Vec2 TouchPad::axes() const {
  if (!isActiveAndEnabled()) return Vec2(0.f);
  return holding_ ? held_ : touchAxes_;
}

void TouchPad::holdDrag(float ax, float ay) {
  holding_ = true;
  held_ = Vec2(ax, ay);
}

void TouchPad::releaseDrag() {
  holding_ = false;
  held_ = Vec2(0.f);
  // Without this, a finger still down would start steering as soon as the held drag ended.
  dropFinger();
}

void TouchPad::touchBegan(const engine::Touch&, Vec2) {
  touchAxes_ = Vec2(0.f);
}

float TouchPad::pixelsPerUnit() const {
  // Zero reports a pad without a usable scale and avoids the division.
  if (unitsPerScreenWidth <= 0.f) return 0.f;
  return static_cast<float>(engine::Input::screenWidth()) / unitsPerScreenWidth;
}

void TouchPad::touchHeld(const engine::Touch& touch, Vec2 screen) {
  if (unitsPerScreenWidth <= 0.f || screen.x <= 0.f) return;
  touchAxes_ = Vec2(touch.deltaPosition.x, -touch.deltaPosition.y) * unitsPerScreenWidth / screen.x;
}

void TouchPad::touchEnded() {
  touchAxes_ = Vec2(0.f);
}

}  // namespace kits
