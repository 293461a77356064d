/*
 * Moves its object a little each frame once the animator flag has been seen, rising from the start
 * and easing into forward flight later. Speed follows from the time accumulated since then, and
 * the same speed sets the tilt.
 */
#include "game/cutscenes/helicopter_flight.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace game {

const engine::ClassInfo& HelicopterFlight::staticClassInfo() {
  using H = HelicopterFlight;
  static const auto info =
      engine::describeClass<H, engine::Component>("HelicopterFlight", [](auto& c) {
        c.field("liftOffSeconds", &H::liftOffSeconds);
        c.field("climbRate", &H::climbRate);
        c.field("topSpeed", &H::topSpeed);
        c.field("turnRate", &H::turnRate);
        c.getter("flying", [](const H& h) { return h.flying(); });
      });
  return info;
}

void HelicopterFlight::update() {
  if (!flying_) {
    auto* anim = getComponent<engine::Animator>();
    // Read only until it is first true; clearing the flag later does not stop the flight.
    if (!anim || !anim->getBool("flyNow")) return;
    flying_ = true;
    // Takes over the heading the object already has, so the first frame does not snap it round.
    yaw_ = gameObject().eulerAngles().y;
  }
  const float dt = engine::Time::deltaTime();
  elapsed_ += dt;
  const float underWay = std::max(elapsed_ - liftOffSeconds, 0.f);
  // With the defaults, 5.5 s after the start gives underWay 2.5 and a speed of 5; from 8 s on it
  // stays at 10.
  const float speed = topSpeed * std::min(underWay / 5.f, 1.f);
  if (underWay > 0.f) yaw_ += turnRate * dt;
  const engine::Quat heading = engine::eulerToQuat({0.f, yaw_, 0.f});
  engine::GameObject o = gameObject();
  o.setPosition(o.position() + heading * engine::Vec3(0.f, 0.f, speed * dt) +
                engine::Vec3(0.f, climbRate * dt, 0.f));
  // Nose down as it gathers speed, banked into the turn.
  const float pitch = 10.f * speed / topSpeed;
  // At half speed this gives a pitch of 5 and a roll of -2 degrees, at full speed 10 and -4.
  o.setEulerAngles({pitch, yaw_, -4.f * speed / topSpeed});
}

}  // namespace game
