// A soldier's hit-box: the player's bullets, blasts and mines hurt the soldier through it, and
// impacts and explosions nearby alert it. A hit-box tagged "Head" always deals kHeadShotDamage.
#pragma once

#include "engine/core/component.h"
#include "game/enemies/terrorist_ai.h"
#include "kits/fps/damage_receiver.h"

namespace engine {
class AudioSource;
}

namespace game {

class Damage : public engine::Component, public kits::DamageReceiver {
  COMMANDO_CLASS(Damage)
 public:
  // Above a soldier's full health, so a head shot kills outright.
  static constexpr float kHeadShotDamage = 120.f;

  // The TerroristAI on the root of the hit-box's tree; empty when the root has none.
  engine::Ref<TerroristAI> _parent;
  engine::Ref<engine::AudioSource> HeadShot;  // restarted on every head shot

  void setAlerted();
  void ApplyDamage(float dmg, engine::Vec3 dir);

  void receiveDamage(float damage, engine::Vec3 direction) override {
    ApplyDamage(damage, direction);
  }
  void receiveAlert() override { setAlerted(); }

  void start() override;
};

}  // namespace game
