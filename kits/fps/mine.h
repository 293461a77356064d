// A buried mine: its object's trigger collider (set up by the scene) fires it when an object
// tagged "Player" or carrying a DamageReceiver enters; it then damages the receivers in clear
// line within radius (no alert) and removes its object.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kits {

class Mine : public engine::Component {
  COMMANDO_CLASS(Mine)
 public:
  float damage = 200.f;  // at the centre, falling to 0 at the radius
  float radius = 5.f;
  std::function<void(engine::Vec3 center)> onExplode;

  void onTriggerEnter(engine::Collider& other) override;
  void explode();

 private:
  bool exploded_ = false;
};

}  // namespace kits
