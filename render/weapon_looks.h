// How each of the player's weapons looks in the hand: a few shapes in view space (x right, y up,
// z forward, metres, the grip at the origin), where its muzzle is, and which kind of shot it
// fires (for its sound). Looked up by the weapon's name from the weapon list.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/visual/mesh_renderer.h"

namespace render {

enum class ShotKind { Pistol, Revolver, SubMachineGun, Shotgun, Rifle, Sniper };

struct WeaponPart {
  engine::MeshShape shape = engine::MeshShape::Box;
  engine::Vec3 center{0.f};
  engine::Vec3 size{0.1f};
  engine::Vec3 euler{0.f};  // degrees
  engine::Vec4 color{0.2f, 0.2f, 0.2f, 1.f};
  engine::Surface surface = engine::Surface::Metal;
};

struct WeaponLook {
  std::vector<WeaponPart> parts;
  engine::Vec3 muzzle{0.f, 0.f, 0.3f};
  ShotKind kind = ShotKind::Pistol;
  float flashSize = 0.12f;  // metres across
  bool scope = false;       // zooming looks through a scope instead of over the sights
  // Added to the common place in the hand (view space): a long gun sits further in and lower,
  // clear of the buttons in the screen's lower right corner.
  engine::Vec3 hold{0.f};
};

// An unknown name gets the pistol's look.
const WeaponLook& weaponLook(std::string_view weaponName);

}  // namespace render
