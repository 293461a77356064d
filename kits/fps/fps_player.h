// The first-person player: hit points (100 = full), damage and its report, death, the restarting
// state, movement on the engine's character controller from the command record, bullet time, and
// the pick-up reticle. Lives on the player root with an FpsInputRecord-derived component.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "kits/fps/damage_receiver.h"

namespace kits {

// Explosions and mines hurt the player through the damage-receiver interface.
class FPSPlayer : public engine::Component, public DamageReceiver {
  COMMANDO_CLASS(FPSPlayer)
 public:
  float hitPoints = 100.f;
  float maximumHitPoints = 100.f;
  bool restarting = false;  // while true the game suspends its input
  float walkSpeed = 4.f;    // units per second
  float sprintSpeed = 7.f;
  float zoomSpeedFactor = 0.5f;  // walking while aiming down the sights
  float gravity = 20.f;
  // Bullet time: a slower time scale while the record's bulletTimePress is set, when allowed.
  bool allowBulletTime = true;
  float bulletTimeScale = 0.35f;
  float pickUpRange = 2.5f;
  // The camera object: the pick-up ray leaves from it along its forward (the builder sets it;
  // else the MouseLook child, else this object).
  engine::GameObject viewObject;

  // Called after each damage with the remaining hit points; the scene wires it.
  std::function<void(float remainingHitPoints)> onHealthReported;
  // Called when the crosshair changes between the aiming reticle and a pick-up item in reach
  // (true with the item's info text), and back (false).
  std::function<void(bool pickUpReticle, const std::string& itemInfo)> onPickUpReticle;

  // Lowers hit points by amount, then reports the remainder. No effect once dead.
  void applyDamage(float amount, engine::GameObject attacker = {}, bool isMelee = false);
  bool isDead() const { return hitPoints <= 0.f; }
  void receiveDamage(float damage, engine::Vec3 /*direction*/) override { applyDamage(damage); }
  void receiveAlert() override {}

  void awake() override;
  void start() override;
  void update() override;

  bool bulletTimeActive() const { return bulletTimeActive_; }
  // The item under the crosshair within reach, if any.
  engine::GameObject aimedItem() const { return aimedItem_; }

 private:
  void updateBulletTime(bool held);
  void move(float moveX, float moveY, bool sprint, bool zoom);
  void updatePickUp(bool usePressed);
  engine::GameObject view() const;

  bool bulletTimeActive_ = false;
  bool pickUpShown_ = false;
  bool lastUsePress_ = false;
  float fallSpeed_ = 0.f;  // units per second, downwards
  engine::GameObject aimedItem_;
};

}  // namespace kits
