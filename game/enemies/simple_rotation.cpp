/*
 * Adds a small turn about y each frame: at speed 50, a frame of 0.02 s gives -1 degree, and a
 * negative speed reverses it.
 */
#include "game/enemies/simple_rotation.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace game {

const engine::ClassInfo& SimpleRotation::staticClassInfo() {
  static const auto info = engine::describeClass<SimpleRotation, engine::Component>(
      "SimpleRotation", [](auto& c) { c.field("speed", &SimpleRotation::speed); });
  return info;
}

void SimpleRotation::update() {
  gameObject().rotateBy(turn_({0.f, -(speed * engine::Time::deltaTime()), 0.f}));
}

}  // namespace game
