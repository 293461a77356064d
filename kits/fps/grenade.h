// A thrown grenade: counts down its fuse on scaled time, then alerts every receiver within
// alertRadius and damages those in clear line within blastRadius, and removes its object.
// Built by spawnGrenade (a SphereCollider and a Rigidbody on a new object).
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kits {

struct GrenadeWeapon;

class Grenade : public engine::Component {
  COMMANDO_CLASS(Grenade)
 public:
  float fuse = 2.5f;  // scaled seconds left
  float damage = 150.f;
  float blastRadius = 8.f;
  float alertRadius = 50.f;
  // Called at the detonation with the blast centre (effects, sound).
  std::function<void(engine::Vec3 center)> onDetonate;

  engine::Vec3 launchVelocity{0.f};  // given to the body at start

  void start() override;
  void update() override;
  // Alert first, then damage; then the object goes. Runs once.
  void detonate();

 private:
  bool detonated_ = false;
};

// A grenade object at position flying with velocity, carrying the weapon's blast settings.
engine::GameObject spawnGrenade(const GrenadeWeapon& weapon, engine::Vec3 position,
                                engine::Vec3 velocity);

}  // namespace kits
