/*
 * Adds a small turn about z each frame: at speed 90, a frame of 0.02 s gives -1.8 degrees.
 */
#include "game/enemies/rotate1.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace game {

const engine::ClassInfo& Rotate1::staticClassInfo() {
  static const auto info = engine::describeClass<Rotate1, engine::Component>(
      "Rotate1", [](auto& c) { c.field("speed", &Rotate1::speed); });
  return info;
}

void Rotate1::update() {
  gameObject().rotateBy(turn_({0.f, 0.f, -(speed * engine::Time::deltaTime())}));
}

}  // namespace game
