// Passes the look touch pad's drag to the player's look every frame: touch aiming is allowed
// exactly while the pad is dragged, and the pad's axes (or 0 while not dragged) are the input.
// Update it before the look (create it earlier) so a release stops the view in the same frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "kits/fps/mouse_look.h"
#include "kits/touch/touch_pad.h"

namespace game {

class DragHandeler : public engine::Component {
  COMMANDO_CLASS(DragHandeler)
 public:
  engine::Ref<kits::TouchPad> touchPad;
  engine::Ref<kits::MouseLook> MouseLook;  // may be empty
  engine::Vec2 PointerPosition{0.f};       // the pad axes passed on this frame

  void update() override;
};

}  // namespace game
