/*
 * Adds one fixed turn per update to each rotor, skipping a rotor whose object is invalid.
 */
#include "game/enemies/helicopter_wings_rotation.h"

#include "engine/core/engine.h"

namespace game {

const engine::ClassInfo& HelicopterWingsRotation::staticClassInfo() {
  using H = HelicopterWingsRotation;
  static const auto info =
      engine::describeClass<H, engine::Component>("HelicopterWingsRotation", [](auto& c) {
        c.field("HeliCopterWing1", &H::HeliCopterWing1);
        c.field("HeliCopterWing2", &H::HeliCopterWing2);
        c.field("yAxisSpeed", &H::yAxisSpeed);
        c.field("xAxisSpeed", &H::xAxisSpeed);
      });
  return info;
}

void HelicopterWingsRotation::update() {
  // yAxisSpeed feeds the z angle. At the default 100, 18 frames add 1800 degrees, which is exactly
  // five turns.
  if (HeliCopterWing1.valid()) HeliCopterWing1.rotate({0.f, 0.f, static_cast<float>(yAxisSpeed)});
  if (HeliCopterWing2.valid()) HeliCopterWing2.rotate({static_cast<float>(xAxisSpeed), 0.f, 0.f});
}

}  // namespace game
