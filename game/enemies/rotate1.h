// Spins an object about its own z axis, against the speed's sign, on scaled time.
#pragma once

#include "engine/core/component.h"

namespace game {

class Rotate1 : public engine::Component {
  COMMANDO_CLASS(Rotate1)
 public:
  float speed = 0.f;  // degrees per second

  void update() override;
};

}  // namespace game
