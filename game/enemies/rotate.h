// Spins an object about the world vertical axis at 100 degrees per second of scaled time, keeping
// the x and z angles it had at start.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class Rotate : public engine::Component {
  COMMANDO_CLASS(Rotate)
 public:
  engine::Vec3 angle{0.f};  // world Euler angles in degrees, captured at start

  void start() override;
  void update() override;
};

}  // namespace game
