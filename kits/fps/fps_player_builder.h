// Builds the first-person player: a root object tagged "Player" on kPlayerLayer carrying the
// CharacterController capsule (so the capsule is the player's collider with the "Player" tag),
// FPSPlayer, WeaponManager and the ShotFeedback its hooks report to, and a child "Camera" object at
// eye height with MouseLook. The game adds its FpsInputRecord-derived component to the returned
// root, in the same build batch or later.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "kits/fps/weapon_slot.h"

namespace kits {

// The player's capsule has a layer of its own, so a volume that listens only for the player can
// leave every other layer out of its collisions.
inline constexpr int kPlayerLayer = 10;

struct FpsPlayerSetup {
  engine::Vec3 position{0.f};  // feet
  float yaw = 0.f;             // degrees about up; 0 looks along +z
  engine::GameObject parent;
  std::vector<WeaponSlot> slots = defaultWeaponSlots();
  GrenadeWeapon grenade;
  float capsuleRadius = 0.4f;
  float capsuleHeight = 1.8f;
  float eyeHeight = 1.6f;
  bool allowBulletTime = true;
  // Adds the game's command record to the root before any kit component, so the record's
  // update runs first and the player acts on this frame's commands.
  std::function<void(engine::GameObject root)> addInputRecord;
};

engine::GameObject buildFpsPlayer(const FpsPlayerSetup& setup);

}  // namespace kits
