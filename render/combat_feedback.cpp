/*
 * Turns each frame's combat snapshot into feedback state: flash, kick, hit marker, health loss,
 * hurt edges, particles, crosshair gap and weapon pose. update() first ages what earlier frames
 * started and then adds what the snapshot brings, so a new event starts at full strength. The
 * weapon is posed near the end because it needs the kick, zoom and speed settled before it.
 * Without a player, the remembered health, position and weapon are cleared, so nothing is compared
 * across the gap.
 */
#include "render/combat_feedback.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "render/sdl_audio_backend.h"
#include "render/weapon_sounds.h"

namespace render {

namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

constexpr Vec3 kHip{0.15f, -0.16f, 0.36f};  // where the grip sits in view space
// Zoomed the gun comes in and up, but stays low and right of the crosshair, so what is just
// under the aim point is never hidden.
constexpr Vec3 kSights{0.07f, -0.13f, 0.28f};
constexpr char kShotSource[] = "Player/Weapon";

float approach(float value, float target, float rate, float dt) {
  const float step = rate * dt;
  return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

// An xorshift generator: its state must never be zero, or it would stay zero. The low 24 bits fit
// a float exactly, so the result is at least 0 and below 1.
float CombatFeedback::random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ & 0xffffffu) / static_cast<float>(0x1000000);
}

void CombatFeedback::update(const CombatSnapshot& snap, float dt, float screenHeight,
                            SdlAudioBackend* out) {
  // A long stall counts as a tenth of a second at most, so particles and the gun do not jump.
  dt = std::clamp(dt, 0.f, 0.1f);
  flash_ = std::max(0.f, flash_ - dt / kFlashSeconds);
  kick_ *= std::exp(-dt * 10.f);
  // A negative age means not showing, so only ages from zero up advance.
  if (hitAge_ >= 0.f && (hitAge_ += dt) > kMarkerSeconds) hitAge_ = -1.f;
  if (lossAge_ >= 0.f && (lossAge_ += dt) > kLossSeconds) lossAge_ = -1.f;
  for (HurtEdge& h : hurt_)
    h.age += dt;
  std::erase_if(hurt_, [](const HurtEdge& h) { return h.age > kHurtSeconds; });
  for (BurstParticle& p : bursts_) {
    p.age += dt;
    p.velocity.y -= p.gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(bursts_, [](const BurstParticle& p) { return p.age >= p.lifetime; });

  hasPlayer_ = snap.hasPlayer;
  arrows_ = snap.offscreenArrows;
  if (!snap.hasPlayer) {
    health_ = -1.f;
    hadFeet_ = false;
    weapon_ = nullptr;
    return;
  }
  dead_ = snap.dead;

  const float hp = std::clamp(snap.health, 0.f, 1.f);
  // The margin keeps rounding noise from counting as a hit, and a negative health_ means there is
  // no earlier reading to compare with.
  if (health_ >= 0.f && hp < health_ - 1e-4f) {
    // A new hit while the last loss still shows extends it rather than starting over.
    lossFrom_ = lossAge_ >= 0.f ? std::max(lossFrom_, health_) : health_;
    // Health falling from 1 to 0.8 and then to 0.6 while the first loss shows gives one loss from
    // 1 to 0.6.
    lossTo_ = hp;
    lossAge_ = 0.f;
    for (float angle : snap.shooterAngles)
      hurt_.push_back({angle, 0.f});
    if (snap.shooterAngles.empty()) hurt_.push_back({kNoDirection, 0.f});
  }
  health_ = hp;

  // Comes before the crosshair and the pose, so a shot's kick shows in the same frame.
  readShots(snap, out);

  // Only the address is kept, so the look must outlive this call.
  weapon_ = snap.hasWeapon ? &weaponLook(snap.weaponName) : nullptr;
  if (snap.armed && snap.slot != shownSlot_) {
    if (shownSlot_ >= 0) lower_ = 1.f;  // the new weapon comes up from below
    shownSlot_ = snap.slot;
  }
  zoomed_ = snap.zoomed;
  const bool switching = snap.armed && snap.switching;
  scoped_ = snap.zoomed && weapon_ && weapon_->scope && !switching && !dead_;

  float speed = 0.f;
  // Height is left out, so falling is not running, and the cap limits what a sudden jump in
  // position can do.
  if (hadFeet_ && dt > 0.f) {
    const Vec3 d = snap.feet - lastFeet_;
    speed = std::min(10.f, std::hypot(d.x, d.z) / dt);
  }
  lastFeet_ = snap.feet;
  hadFeet_ = true;

  const float halfFov = glm::radians(std::clamp(snap.fieldOfView, 1.f, 170.f) * 0.5f);
  const float spread = snap.hasWeapon ? glm::radians(std::clamp(snap.spread, 0.f, 30.f)) : 0.f;
  // Projects the spread angle to pixels: 5 degrees in a 90-degree view on a 720-pixel screen gives
  // about 31.
  const float spreadPixels = std::tan(spread) / std::tan(halfFov) * screenHeight * 0.5f;
  crosshairGap_ = 6.f + spreadPixels + std::min(speed, 7.f) * 2.5f + kick_ * 14.f;
  if (snap.zoomed) crosshairGap_ *= 0.6f;

  poseWeapon(dt, snap.armed && snap.reloading, switching, speed);
  if (weapon_) {
    const Mat4 viewToWorld = glm::translate(Mat4(1.f), snap.eye) * glm::mat4_cast(snap.view);
    // The muzzle goes from weapon to view space through the pose, then to the world through the
    // camera.
    flashWorld_ = Vec3(viewToWorld * weaponPose_ * Vec4(weapon_->muzzle, 1.f));
  }
}

void CombatFeedback::readShots(const CombatSnapshot& snap, SdlAudioBackend* out) {
  for (int i = 0; i < snap.shotsFired; ++i) {
    flash_ = 1.f;
    kick_ = std::min(1.6f, kick_ + 1.f);
  }
  for (const ImpactSeen& r : snap.impacts) {
    burst(r.point, r.normal, r.hurt, r.headShot);
    if (r.hurt) {
      // A body impact within 0.05 s of a head shot does not take the head mark away.
      hitHead_ = r.headShot || (hitAge_ >= 0.f && hitHead_ && hitAge_ < 0.05f);
      hitAge_ = 0.f;
    }
  }
  if (snap.shotsFired == 0 || !out || !snap.soundOn) return;
  // One sound per call, however many shots were counted.
  out->onOneShot(kShotSource, shotSound(weaponLook(snap.hasWeapon ? snap.weaponName : "").kind),
                 1.f);
}

void CombatFeedback::burst(Vec3 point, Vec3 normal, bool hurt, bool head) {
  // Checked before adding, so a burst that starts at 600 may end at 618.
  if (bursts_.size() > 600) return;
  const Vec3 n = engine::length(normal) > 1e-4f ? glm::normalize(normal) : engine::kUp;
  auto jitter = [&] { return Vec3(random01(), random01(), random01()) - 0.5f; };
  if (hurt) {
    for (int i = 0; i < (head ? 18 : 10); ++i) {
      BurstParticle p;
      p.position = point + n * 0.05f;
      p.velocity = n * (0.8f + random01()) + jitter() * 1.6f;
      p.color = {0.55f + 0.2f * random01(), 0.02f, 0.02f, 0.9f};
      p.size = 0.05f + 0.04f * random01();
      p.lifetime = 0.35f + 0.2f * random01();
      p.gravity = 6.f;
      bursts_.push_back(p);
    }
    return;
  }
  for (int i = 0; i < 8; ++i) {
    BurstParticle p;
    p.position = point + n * 0.02f;
    p.velocity = n * (2.f + 2.f * random01()) + jitter() * 4.f;
    p.color = {1.f, 0.75f + 0.2f * random01(), 0.3f, 1.f};
    p.size = 0.025f;
    p.lifetime = 0.15f + 0.15f * random01();
    bursts_.push_back(p);
  }
  for (int i = 0; i < 6; ++i) {
    BurstParticle p;
    p.position = point + n * 0.05f;
    p.velocity = n * (0.4f + 0.6f * random01()) + jitter() * 0.5f;
    p.color = {0.6f, 0.55f, 0.45f, 0.7f};
    p.size = 0.12f + 0.1f * random01();
    p.lifetime = 0.5f + 0.4f * random01();
    p.gravity = 0.5f;
    bursts_.push_back(p);
  }
}

void CombatFeedback::poseWeapon(float dt, bool reloading, bool switching, float speed) {
  reloadPhase_ = approach(reloadPhase_, reloading ? 1.f : 0.f, 5.f, dt);
  lower_ = approach(lower_, switching || dead_ ? 1.f : 0.f, switching ? 4.f : 3.f, dt);
  // The phase runs on while standing, but sway is then zero and the gun rests.
  bob_ += dt * (2.f + speed * 1.4f);
  const float sway = std::min(speed / 4.f, 1.5f);
  Vec3 at = (zoomed_ ? kSights : kHip) + (weapon_ ? weapon_->hold : Vec3(0.f));
  at.x += std::cos(bob_) * 0.008f * sway;
  // Twice the sideways frequency makes the gun trace a figure of eight.
  at.y += std::sin(bob_ * 2.f) * 0.006f * sway - 0.14f * reloadPhase_ - 0.3f * lower_;
  at.z -= 0.05f * kick_;
  const float pitch = -7.f * kick_ + 28.f * reloadPhase_ + 20.f * lower_;
  const float roll = 30.f * reloadPhase_;
  // Roll applies first, then pitch, then the shift, so the gun turns about its own origin and not
  // the eye.
  weaponPose_ = glm::translate(Mat4(1.f), at) *
                glm::mat4_cast(engine::angleAxis(pitch, engine::kRight)) *
                glm::mat4_cast(engine::angleAxis(roll, engine::kForward));
}

}  // namespace render
