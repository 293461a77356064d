#include "kits/fps/fps_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/trace.h"
#include "engine/physics/character_controller_component.h"
#include "engine/physics/physics_system.h"
#include "kits/fps/fps_input_record.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/pick_up_item.h"
#include "kits/fps/weapon_manager.h"

namespace kits {

const engine::ClassInfo& FPSPlayer::staticClassInfo() {
  using P = FPSPlayer;
  static const auto info = engine::describeClass<P, engine::Component>("FPSPlayer", [](auto& c) {
    c.field("hitPoints", &P::hitPoints);
    c.field("maximumHitPoints", &P::maximumHitPoints);
    c.field("restarting", &P::restarting);
    c.getter("dead", [](const P& p) { return p.isDead(); });
    c.field("allowBulletTime", &P::allowBulletTime);
    c.field("bulletTimeScale", &P::bulletTimeScale);
    c.opFn("ApplyDamage", engine::ArgKind::Float,
           [](P& p, const engine::Arg& a) { p.applyDamage(std::get<float>(a)); });
  });
  return info;
}

void FPSPlayer::applyDamage(float amount, engine::GameObject /*attacker*/, bool /*isMelee*/) {
  if (isDead()) return;
  // NaN health would never reach zero: the player could no longer die.
  if (!std::isfinite(amount)) {
    engine::logOnce("fps:damage", "FPSPlayer: damage that is not a number ignored");
    return;
  }
  hitPoints -= amount;
  if (onHealthReported) onHealthReported(hitPoints);
}

void FPSPlayer::awake() {
  if (!viewObject.valid())
    if (auto* look = gameObject().getComponentInChildren<MouseLook>(true))
      viewObject = look->gameObject();
}

void FPSPlayer::start() {
  // A level starts at normal speed whatever the previous scene left behind.
  engine::Time::setTimeScale(1.f);
  bulletTimeActive_ = false;
}

void FPSPlayer::update() {
  auto* record = gameObject().getComponentInParent<FpsInputRecord>();
  if (!record) return;
  updateBulletTime(record->bulletTimePress && allowBulletTime);
  bool usePressed = record->usePress && !lastUsePress_;
  lastUsePress_ = record->usePress;
  if (isDead()) return;
  move(record->moveX, record->moveY, record->sprintHold, record->zoomHold);
  updatePickUp(usePressed);
}

// The time scale changes only on the edges of the command: a pause (time scale 0) that comes
// during bullet time is left alone, and an edge that comes during a pause does not end it;
// the game's resume chooses the scale then.
void FPSPlayer::updateBulletTime(bool held) {
  if (held == bulletTimeActive_) return;
  bulletTimeActive_ = held;
  if (engine::Time::timeScale() == 0.f) return;
  engine::Time::setTimeScale(held ? bulletTimeScale : 1.f);
}

void FPSPlayer::move(float moveX, float moveY, bool sprint, bool zoom) {
  auto* controller = getComponent<engine::CharacterController>();
  if (!controller) return;
  float dt = engine::Time::deltaTime();
  if (dt <= 0.f) return;
  engine::GameObject self = gameObject();
  engine::Vec3 forward = self.forward();
  forward.y = 0.f;
  forward = engine::length(forward) > 1e-4f ? glm::normalize(forward) : engine::kForward;
  engine::Vec3 right(forward.z, 0.f, -forward.x);
  engine::Vec3 wish = right * std::clamp(moveX, -1.f, 1.f) + forward * std::clamp(moveY, -1.f, 1.f);
  if (engine::length(wish) > 1.f) wish = glm::normalize(wish);
  float speed = sprint && moveY > 0.f ? sprintSpeed : walkSpeed;
  if (zoom) speed *= zoomSpeedFactor;
  // A small downward push while grounded keeps the capsule on slopes and steps down.
  fallSpeed_ = controller->isGrounded() ? 1.f : fallSpeed_ + gravity * dt;
  engine::Vec3 displacement = wish * speed * dt - engine::kUp * fallSpeed_ * dt;
  controller->move(displacement);
}

engine::GameObject FPSPlayer::view() const {
  return viewObject.valid() ? viewObject : gameObject();
}

void FPSPlayer::updatePickUp(bool usePressed) {
  engine::GameObject v = view();
  engine::GameObject item;
  std::string itemInfo;
  if (PickUpItem::anyExists()) {
    if (auto hit = engine::Physics::raycast(v.position(), v.forward(), pickUpRange))
      if (auto* p = hit->gameObject.getComponentInParent<PickUpItem>()) {
        item = p->gameObject();
        itemInfo = p->info;
      }
  } else if (auto* physics = engine::currentSystem<engine::PhysicsSystem>()) {
    // No item anywhere: skip the ray, but take in this frame's moves as the ray would have.
    physics->sync();
  }
  aimedItem_ = item;
  bool show = item.valid();
  if (show != pickUpShown_) {
    pickUpShown_ = show;
    if (onPickUpReticle) onPickUpReticle(show, show ? itemInfo : std::string());
  }
  if (!show || !usePressed) return;
  const auto& p = item.requireComponent<PickUpItem>();
  auto* weapons = gameObject().getComponentInChildren<WeaponManager>(true);
  if (WeaponSlot* s = weapons ? weapons->slot(p.weaponSlot) : nullptr) {
    s->owned = true;
    s->reserve = p.rounds < 0 ? s->reserveMax : std::min(s->reserveMax, s->reserve + p.rounds);
  }
  engine::destroy(item);
  aimedItem_ = {};
  pickUpShown_ = false;
  if (onPickUpReticle) onPickUpReticle(false, "");
}

}  // namespace kits
