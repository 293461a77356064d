/*
 * Links a control to the TouchControlsSystem and settles which screen area it owns. Enabling signs
 * it up; the system then sets finger_, and every release goes through dropFinger().
 */
#include "kits/touch/touch_control.h"

#include "engine/core/engine.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "kits/touch/touch_controls_system.h"

namespace kits {

const engine::ClassInfo& TouchControl::staticClassInfo() {
  static const auto info =
      engine::describeClass<TouchControl, engine::Component>("TouchControl", [](auto& c) {
        c.field("zone", &TouchControl::zone);
        c.getter("fingerId", [](const TouchControl& self) { return self.fingerId(); });
      });
  return info;
}

void TouchControl::onEnable() {
  if (auto* s = TouchControlsSystem::find())
    s->add(*this);
  else
    engine::logOnce("kits.touch.noSystem",
                    "touch control without a TouchControlsSystem: only scripted input reaches it");
}

// The system keeps its entry for the control; only the finger is let go.
void TouchControl::onDisable() {
  dropFinger();
}

engine::Rect TouchControl::screenRect(engine::Vec2 screen) const {
  if (getComponent<engine::RectTransform>()) return engine::screenRectOf(gameObject());
  return zone.toRect(screen);
}

bool TouchControl::claims(engine::Vec2 position, engine::Vec2 screen) const {
  // A hidden canvas hides its controls too.
  if (engine::rootCanvasOf(gameObject()) && !engine::underEnabledCanvas(gameObject())) return false;
  // Only new fingers are tested here, so one already followed may leave the area.
  return screenRect(screen).contains(position);
}

void TouchControl::dropFinger() {
  if (finger_ < 0) return;
  // Cleared before the callback, so touched() is already false inside touchEnded() and a nested
  // dropFinger() returns at once.
  finger_ = -1;
  touchEnded();
}

}  // namespace kits
