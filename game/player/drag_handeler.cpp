/*
 * Reads the touch pad once a frame and hands its drag state and axes to the look.
 */
#include "game/player/drag_handeler.h"

namespace game {

const engine::ClassInfo& DragHandeler::staticClassInfo() {
  using D = DragHandeler;
  static const auto info = engine::describeClass<D, engine::Component>("DragHandeler", [](auto& c) {
    c.field("touchPad", &D::touchPad);
    c.field("MouseLook", &D::MouseLook);
    c.field("PointerPosition", &D::PointerPosition);
  });
  return info;
}

void DragHandeler::update() {
  kits::TouchPad* pad = touchPad.get();
  if (!pad || !pad->isActiveAndEnabled()) return;
  bool dragging = pad->isDragging();
  PointerPosition = dragging ? engine::Vec2(pad->axisX(), pad->axisY()) : engine::Vec2(0.f);
  // PointerPosition is updated even when no look is linked, so it can be read without one.
  if (kits::MouseLook* look = MouseLook.get()) {
    look->setTouchAimingAllowed(dragging);
    look->setTouchLookInput(PointerPosition);
  }
}

}  // namespace game
