// What the window shows and plays of the fight, worked out once a frame from the game's state:
// the weapon in the hand (recoil, reload, switching, bob), the muzzle flash, impact bursts, the
// hit and head-shot markers, the red edges toward whoever hurt the player and the health lost.
// It works from the snapshot the application reads each frame and changes nothing in the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "render/combat_snapshot.h"
#include "render/weapon_looks.h"

namespace render {

struct BurstParticle {
  engine::Vec3 position{0.f};
  engine::Vec3 velocity{0.f};
  engine::Vec4 color{1.f};
  float size = 0.05f;
  float age = 0.f;
  float lifetime = 0.3f;
  float gravity = 9.8f;
};

// Damage from no known shooter (a blast, a fall) reddens every edge.
inline constexpr float kNoDirection = 1000.f;

struct HurtEdge {
  float angle = 0.f;  // degrees on screen from the right, counter-clockwise, toward the shooter
  float age = 0.f;    // seconds
};

class SdlAudioBackend;

class CombatFeedback {
 public:
  static constexpr float kFlashSeconds = 0.06f;
  static constexpr float kMarkerSeconds = 0.3f;
  static constexpr float kHurtSeconds = 0.7f;
  static constexpr float kLossSeconds = 0.9f;

  // dt: real seconds since the last frame. Plays the player's shot sounds into `out` (none when
  // null) while the sound switch is on.
  void update(const CombatSnapshot& s, float dt, float screenHeight, SdlAudioBackend* out);

  bool hasPlayer() const { return hasPlayer_; }
  bool dead() const { return dead_; }
  const WeaponLook* weapon() const { return weapon_; }
  // The weapon's placement in view space (offset, recoil, reload and switch motion).
  const engine::Mat4& weaponPose() const { return weaponPose_; }
  // 1 on the frame of a shot, fading to 0 over kFlashSeconds.
  float flash() const { return flash_; }
  engine::Vec3 flashWorldPosition() const { return flashWorld_; }
  // Half the crosshair's opening in pixels.
  float crosshairGap() const { return crosshairGap_; }
  bool scoped() const { return scoped_; }
  // Seconds since the last hit on a hurt-able target, or a negative value when none is showing.
  float hitMarkerAge() const { return hitAge_; }
  bool hitMarkerIsHead() const { return hitHead_; }
  const std::vector<HurtEdge>& hurtEdges() const { return hurt_; }
  const std::vector<EdgeArrow>& offscreenArrows() const { return arrows_; }
  const std::vector<BurstParticle>& bursts() const { return bursts_; }
  // The health bar's lost part: fill fractions from `lossTo` up to `lossFrom`, fading by age.
  float lossFrom() const { return lossFrom_; }
  float lossTo() const { return lossTo_; }
  float lossAge() const { return lossAge_; }
  float health() const { return health_; }

 private:
  void readShots(const CombatSnapshot& s, SdlAudioBackend* out);
  void burst(engine::Vec3 point, engine::Vec3 normal, bool hurt, bool head);
  void poseWeapon(float dt, bool reloading, bool switching, float speed);
  float random01();

  bool hasPlayer_ = false;
  bool dead_ = false;
  const WeaponLook* weapon_ = nullptr;  // one of the static looks
  engine::Mat4 weaponPose_{1.f};
  int shownSlot_ = -1;
  float flash_ = 0.f, kick_ = 0.f;
  engine::Vec3 flashWorld_{0.f};
  float crosshairGap_ = 10.f;
  bool scoped_ = false, zoomed_ = false;
  float hitAge_ = -1.f;
  bool hitHead_ = false;
  std::vector<HurtEdge> hurt_;
  std::vector<EdgeArrow> arrows_;
  std::vector<BurstParticle> bursts_;
  float health_ = -1.f;
  float lossFrom_ = 0.f, lossTo_ = 0.f, lossAge_ = -1.f;
  float reloadPhase_ = 0.f, lower_ = 0.f, bob_ = 0.f;
  engine::Vec3 lastFeet_{0.f};
  bool hadFeet_ = false;
  std::uint32_t rng_ = 0x2545f491u;
};

}  // namespace render
