// Spins an object about its own y axis, against the speed's sign, on scaled time.
#pragma once

#include "engine/core/component.h"

namespace game {

class SimpleRotation : public engine::Component {
  COMMANDO_CLASS(SimpleRotation)
 public:
  float speed = 0.f;  // degrees per second

  void update() override;
};

}  // namespace game
