// What the player's weapons call on a hit-box: a component on a collider's object implements
// this to be hurt by bullets, explosions and mines, and alerted by impacts and explosions.
#pragma once

#include "engine/core/math.h"

namespace kits {

class DamageReceiver {
 public:
  virtual ~DamageReceiver() = default;
  // A hit with this damage; direction is the shot's (or from the explosion to the hit-box).
  virtual void receiveDamage(float damage, engine::Vec3 direction) = 0;
  // Noise nearby: an impact within 10 units, an explosion within 50.
  virtual void receiveAlert() = 0;
};

}  // namespace kits
