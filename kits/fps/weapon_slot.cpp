/*
 * Describes the two weapon records to the engine's reflection by field name, and builds the stock
 * list of weapon slots. The descriptions hold names and member pointers only; default values come
 * from the structs and from the table at the end.
 */
#include "kits/fps/weapon_slot.h"

namespace kits {

const engine::ClassInfo& WeaponSlot::recordInfo() {
  using R = WeaponSlot;
  // Built on the first call and kept for the life of the process, so every caller gets the same
  // description.
  static const auto info = engine::describeRecord<R>("WeaponSlot", [](auto& c) {
    c.field("name", &R::name);
    c.field("owned", &R::owned);
    c.field("clip", &R::clip);
    c.field("reserve", &R::reserve);
    c.field("reserveMax", &R::reserveMax);
    c.field("clipSize", &R::clipSize);
    c.field("damage", &R::damage);
    c.field("pellets", &R::pellets);
    c.field("fireRate", &R::fireRate);
    c.field("range", &R::range);
    c.field("spread", &R::spread);
    c.field("reloadTime", &R::reloadTime);
    c.field("zoomFieldOfView", &R::zoomFieldOfView);
  });
  return info;
}

const engine::ClassInfo& GrenadeWeapon::recordInfo() {
  using R = GrenadeWeapon;
  static const auto info = engine::describeRecord<R>("GrenadeWeapon", [](auto& c) {
    c.field("owned", &R::owned);
    c.field("clip", &R::clip);
    c.field("reserve", &R::reserve);
    c.field("reserveMax", &R::reserveMax);
    c.field("damage", &R::damage);
    c.field("blastRadius", &R::blastRadius);
    c.field("alertRadius", &R::alertRadius);
    c.field("fuse", &R::fuse);
    c.field("throwSpeed", &R::throwSpeed);
  });
  return info;
}

namespace {

// A new slot starts with a full clip and a full reserve, and is not owned. The run of float
// parameters is matched by position alone, so two swapped values in the table would still compile.
WeaponSlot makeSlot(const char* name, int clipSize, int reserveMax, float damage, float fireRate,
                    float range, float spread, float reloadTime, float zoomFov, int pellets = 1) {
  WeaponSlot s;
  s.name = name;
  s.clipSize = clipSize;
  s.clip = clipSize;
  s.reserve = reserveMax;
  s.reserveMax = reserveMax;
  s.damage = damage;
  s.fireRate = fireRate;
  s.range = range;
  s.spread = spread;
  s.reloadTime = reloadTime;
  s.zoomFieldOfView = zoomFov;
  s.pellets = pellets;
  return s;
}

}  // namespace

std::vector<WeaponSlot> defaultWeaponSlots() {
  // A slot's number is its position in this list, so inserting or reordering rows renumbers the
  // weapons. Damage is per pellet: the shotgun's 8 pellets of 12 make 96 when all of them hit. The
  // interval sets the pace: 0.08 seconds for the Uzi is 12.5 shots a second.
  std::vector<WeaponSlot> slots = {
      makeSlot("Pistol", 12, 120, 25.f, 0.25f, 80.f, 1.0f, 1.2f, 45.f),
      makeSlot("Uzi", 25, 200, 14.f, 0.08f, 60.f, 3.0f, 1.4f, 45.f),
      makeSlot("Revolver", 6, 60, 45.f, 0.5f, 90.f, 0.8f, 2.0f, 40.f),
      makeSlot("Shotgun", 8, 48, 12.f, 0.9f, 35.f, 6.0f, 2.5f, 45.f, 8),
      makeSlot("MP5", 30, 240, 18.f, 0.09f, 80.f, 2.0f, 1.6f, 40.f),
      makeSlot("AK47", 30, 210, 30.f, 0.12f, 120.f, 2.5f, 2.0f, 35.f),
      makeSlot("M4Rifle", 30, 210, 28.f, 0.1f, 130.f, 1.5f, 1.8f, 30.f),
      // A body shot has to drop a soldier at once; the game's own numbers are in weapons.json.
      makeSlot("SniperRifle", 5, 30, 150.f, 1.3f, 400.f, 0.f, 2.8f, 12.f),
  };
  // Ownership is given by index, so the starting weapon has to stay in the first row.
  slots[0].owned = true;
  return slots;
}

}  // namespace kits
