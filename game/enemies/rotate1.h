// Spins an object about its own z axis, against the speed's sign, on scaled time.
#pragma once

#include "engine/core/component.h"
#include "engine/core/last_answer.h"
#include "engine/core/math.h"

namespace game {

class Rotate1 : public engine::Component {
  COMMANDO_CLASS(Rotate1)
 public:
  float speed = 0.f;  // degrees per second

  void update() override;

 private:
  // The same turn every frame while the frame time holds.
  engine::LastAnswer<engine::Quat, engine::Vec3> turn_{&engine::eulerToQuat};
};

}  // namespace game
