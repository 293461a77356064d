#include "game/enemies/rotate.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace game {

namespace {
constexpr float kDegreesPerSecond = 100.f;
}

const engine::ClassInfo& Rotate::staticClassInfo() {
  static const auto info = engine::describeClass<Rotate, engine::Component>(
      "Rotate", [](auto& c) { c.field("angle", &Rotate::angle); });
  return info;
}

void Rotate::start() {
  angle = gameObject().eulerAngles();
}

void Rotate::update() {
  // Yaw is applied last in our Euler order, so advancing y alone turns about the world vertical.
  angle.y += kDegreesPerSecond * engine::Time::deltaTime();
  gameObject().setEulerAngles(angle);
}

}  // namespace game
