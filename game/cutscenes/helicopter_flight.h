// Flies the boarding helicopter once its animator's "flyNow" is set: it lifts off, then climbs
// away with its nose down, banking into a steady right turn so that it stays over the ground for
// the whole flight. Scaled time; it stands still while the game is paused.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class HelicopterFlight : public engine::Component {
  COMMANDO_CLASS(HelicopterFlight)
 public:
  float liftOffSeconds = 3.f;  // straight up before it moves off
  float climbRate = 4.f;       // units per second
  float topSpeed = 10.f;       // units per second, reached 5 s after lift-off
  float turnRate = 12.f;       // degrees per second, once under way

  bool flying() const { return flying_; }

  void update() override;

 private:
  bool flying_ = false;
  float elapsed_ = 0.f;
  float yaw_ = 0.f;
};

}  // namespace game
