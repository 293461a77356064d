/*
 * Places the ring and knob widgets each frame from the joystick component on the same object.
 * Positions are worked out in screen pixels and turned into canvas units only when a widget is
 * anchored, relative to the zone's centre. No position is kept between frames, so a resized zone
 * or a newly grabbed stick shows on the next pass.
 */
#include "kits/touch/stick_knob.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "kits/touch/virtual_joystick.h"

namespace kits {

const engine::ClassInfo& StickKnob::staticClassInfo() {
  static const auto info =
      engine::describeClass<StickKnob, engine::Component>("StickKnob", [](auto& c) {
        c.field("base", &StickKnob::base);
        c.field("knob", &StickKnob::knob);
        c.field("knobShare", &StickKnob::knobShare);
      });
  return info;
}

void StickKnob::lateUpdate() {
  auto* stick = gameObject().getComponent<VirtualJoystick>();
  const bool on = stick && stick->isActiveAndEnabled() && stick->activated();
  // An empty handle is skipped, so either widget may be left unset, and setActive runs only on a
  // change.
  for (engine::GameObject o : {base, knob})
    if (o && o.activeSelf() != on) o.setActive(on);
  if (!on) return;
  const engine::ScreenPlacement zone = engine::screenPlacementOf(gameObject());
  if (!zone.canvas) return;
  const float scale = zone.scale;
  if (scale <= 0.f) return;
  const float toCanvas = 1.f / scale;
  const engine::Vec2 zoneCentre = zone.rect.center();
  // A grabbed floating stick is centred where the finger went down.
  const engine::Vec2 centre = stick->touched() ? stick->origin() : zoneCentre;
  const engine::Vec2 axes = stick->axes();
  const float travel = stick->radius * scale;
  const engine::Vec2 knobAt = centre + engine::Vec2(axes.x, -axes.y) * travel;
  auto place = [&](engine::GameObject o, engine::Vec2 at, float diameter) {
    auto* rt = o ? o.getComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    rt->setAnchored({0.5f, 0.5f}, (at - zoneCentre) * toCanvas, engine::Vec2(diameter * toCanvas));
  };
  place(base, centre, 2.f * travel);
  // The knob's diameter is a share of the ring's: travel 100 and share 0.45 give 90 pixels against
  // 200.
  place(knob, knobAt, 2.f * travel * knobShare);
}

}  // namespace kits
