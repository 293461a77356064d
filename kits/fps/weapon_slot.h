// One weapon the player can hold, and the separate grenade weapon: ammunition and ballistics.
// Rounds are whole counts; times are scaled seconds; angles degrees; distances units.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace kits {

struct WeaponSlot {
  COMMANDO_RECORD(WeaponSlot)
 public:
  std::string name;
  bool owned = false;  // the player can switch to it only when set
  int clip = 0;        // rounds in the clip
  int reserve = 0;     // rounds outside the clip
  int reserveMax = 0;
  int clipSize = 1;
  float damage = 10.f;    // per hit (per pellet for a shotgun)
  int pellets = 1;        // rays per shot
  float fireRate = 0.2f;  // seconds between shots
  float range = 100.f;
  float spread = 0.f;  // half-angle of the shot cone
  float reloadTime = 1.f;
  float zoomFieldOfView = 40.f;
};

struct GrenadeWeapon {
  COMMANDO_RECORD(GrenadeWeapon)
 public:
  bool owned = false;
  int clip = 0;
  int reserve = 0;
  int reserveMax = 0;
  float damage = 150.f;  // at the centre of the blast, falling to 0 at its edge
  float blastRadius = 8.f;
  float alertRadius = 50.f;  // receivers this close hear the detonation
  float fuse = 2.5f;         // scaled seconds from the throw
  float throwSpeed = 14.f;   // units per second along the view
};

// The usual line-up: 0 pistol (owned), 1 and 2 light weapons, 3 shotgun, 4 MP5, 5 AK47, 6 M4
// rifle, 7 sniper rifle with a scope. Scenes replace these with their own data.
std::vector<WeaponSlot> defaultWeaponSlots();

}  // namespace kits
