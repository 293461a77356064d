/*
 * Registers one method as an operation callable by name and hands its bool straight to a static
 * call, so the component keeps no state itself.
 */
#include "game/player/ui_compatibility.h"

#include "kits/touch/touch_controls_system.h"

namespace game {

const engine::ClassInfo& UICompatibility::staticClassInfo() {
  static const auto info = engine::describeClass<UICompatibility, engine::Component>(
      "UICompatibility",
      [](auto& c) { c.op("SetCompatibility", &UICompatibility::SetCompatibility); });
  return info;
}

void UICompatibility::SetCompatibility(bool value) {
  kits::TouchControls::setCompatibility(value);
}

}  // namespace game
