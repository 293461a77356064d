/*
 * Reads the weapon list and the grenade from JSON into a WeaponContent and checks the ranges on
 * the way. Both public functions run the same read, one on JSON already in memory and one on a
 * file path. A value out of range is reported through fail on the node that holds it, so the
 * message can point at the entry.
 */
#include "game/scenes/weapon_content.h"

#include <nlohmann/json.hpp>

#include "game/scenes/data_file.h"

namespace game {

namespace {

float positive(const DataNode& n, const std::string& key, float fallback) {
  float v = n.number(key, fallback);
  // Written as a negated test so that a NaN is refused as well as zero and negatives.
  if (!(v > 0.f)) n[key].fail("must be positive");
  return v;
}

float notNegative(const DataNode& n, const std::string& key, float fallback) {
  float v = n.number(key, fallback);
  if (v < 0.f) n[key].fail("must not be negative");
  return v;
}

// Name, icon, clip size and reserve are read without a fallback. The other numbers fall back to
// the slot's own defaults, pellets to 1 and owned to false.
kits::WeaponSlot readSlot(const DataNode& n, std::string& icon) {
  kits::WeaponSlot s;
  s.name = n["name"].text();
  icon = n["icon"].text();
  s.clipSize = n["clipSize"].integer();
  if (s.clipSize < 1) n["clipSize"].fail("must be at least 1");
  s.reserveMax = n["reserveMax"].integer();
  if (s.reserveMax < 0) n["reserveMax"].fail("must not be negative");
  s.damage = positive(n, "damage", s.damage);
  s.fireRate = positive(n, "fireRate", s.fireRate);
  s.pellets = n.integer("pellets", 1);
  if (s.pellets < 1) n["pellets"].fail("must be at least 1");
  s.range = positive(n, "range", s.range);
  s.spread = notNegative(n, "spread", s.spread);
  s.reloadTime = notNegative(n, "reloadTime", s.reloadTime);
  s.zoomFieldOfView = positive(n, "zoomFieldOfView", s.zoomFieldOfView);
  s.owned = n.boolean("owned", false);
  // What the player starts with: a ready weapon when owned, nothing otherwise (the loadout
  // fills what it gives).
  s.clip = s.owned ? s.clipSize : 0;
  // An owned weapon with a clip of 30 and a reserve of 90 starts at 30 and 90; one not owned
  // starts at 0 and 0.
  s.reserve = s.owned ? s.reserveMax : 0;
  return s;
}

kits::GrenadeWeapon readGrenade(const DataNode& n) {
  kits::GrenadeWeapon g;
  g.reserveMax = n["reserveMax"].integer();
  if (g.reserveMax < 0) n["reserveMax"].fail("must not be negative");
  g.damage = positive(n, "damage", g.damage);
  g.blastRadius = positive(n, "blastRadius", g.blastRadius);
  g.alertRadius = notNegative(n, "alertRadius", g.alertRadius);
  g.fuse = notNegative(n, "fuse", g.fuse);
  g.throwSpeed = positive(n, "throwSpeed", g.throwSpeed);
  return g;
}

void read(const DataNode& root, WeaponContent& out) {
  DataNode slots = root["Slots"];
  // The count is checked first because the slot 0 test below relies on that slot being there.
  if (slots.size() != WeaponContent::kSlots)
    slots.fail("needs " + std::to_string(WeaponContent::kSlots) + " weapons (slots 0 to 7), has " +
               std::to_string(slots.size()));
  for (std::size_t i = 0; i < slots.size(); ++i) {
    std::string icon;
    // Slots and icons are appended in step, so one index serves both lists.
    out.slots.push_back(readSlot(slots.at(i), icon));
    out.icons.push_back(std::move(icon));
  }
  if (!out.slots[0].owned) slots.at(0)["owned"].fail("slot 0 must be owned: it is never given");
  out.grenade = readGrenade(root["Grenade"]);
}

}  // namespace

bool parseWeaponContent(const nlohmann::json& j, const std::string& fileName, WeaponContent& out,
                        std::string& error) {
  return parseContent(j, fileName, out, error,
                      [](const DataNode& n, WeaponContent& c) { read(n, c); });
}

bool loadWeaponContent(const std::string& path, WeaponContent& out, std::string& error) {
  return loadContent(path, out, error, [](const DataNode& n, WeaponContent& c) { read(n, c); });
}

}  // namespace game
