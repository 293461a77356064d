// Makes the object's collider a simulated body while enabled; the PhysicsSystem writes the body's
// pose back to the object each step. Disabling or removing it leaves the collider Kinematic.
// Mass, drag and gravity set after addComponent take effect at the next step (or applySettings).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Collider;

class Rigidbody : public Component {
  COMMANDO_CLASS(Rigidbody)
 public:
  float mass = 1.f;  // kg, > 0
  float drag = 0.f;  // per second: v *= max(0, 1 - drag * dt)
  bool useGravity = true;

  // Zero (and a no-op) while the object has no collider in the world.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  void addImpulse(Vec3 impulse);  // N*s
  void applySettings();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsSystem;
  Collider* bodyCollider() const;
  bool applied_ = false;  // the current settings reached the world
};

}  // namespace engine
