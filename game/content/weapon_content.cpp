/*
 * Reads the weapon slots and the grenade weapon, checking numbers against ranges as they are read.
 * readSlot and readGrenade each build one value from one entry, and read() puts them together and
 * checks what spans entries: the number of slots and the ownership of slot 0. The parse and load
 * entry points both end in read().
 */
#include "game/content/weapon_content.h"

#include <nlohmann/json.hpp>

#include "game/content/content_limits.h"
#include "game/content/data_file.h"

namespace game {

namespace {

using namespace limits;

constexpr Limits kFireInterval{0, 60, true};  // seconds between shots
constexpr Limits kSpreadDegrees{0, 90};
constexpr Limits kFieldOfView{0, 179, true};

kits::WeaponSlot readSlot(const DataNode& n, std::string& icon) {
  kits::WeaponSlot s;
  s.name = n["name"].text();
  icon = n["icon"].text();
  s.clipSize = n["clipSize"].integer(1, kMaxRounds);
  s.reserveMax = n["reserveMax"].integer(0, kMaxRounds);
  // From here the struct's own initial value is passed as the fallback, so an entry may leave the
  // key out. The fields read above with n["..."] have no fallback.
  s.damage = n.number("damage", s.damage, kHealth);
  s.fireRate = n.number("fireRate", s.fireRate, kFireInterval);
  s.pellets = n.integer("pellets", 1, 1, 100);
  s.range = n.number("range", s.range, {0, kDistance.hi, true});
  s.spread = n.number("spread", s.spread, kSpreadDegrees);
  s.reloadTime = n.number("reloadTime", s.reloadTime, kDuration);
  s.zoomFieldOfView = n.number("zoomFieldOfView", s.zoomFieldOfView, kFieldOfView);
  s.owned = n.boolean("owned", false);
  // What the player starts with: a ready weapon when owned, nothing otherwise (the loadout
  // fills what it gives).
  s.clip = s.owned ? s.clipSize : 0;
  s.reserve = s.owned ? s.reserveMax : 0;
  return s;
}

kits::GrenadeWeapon readGrenade(const DataNode& n) {
  kits::GrenadeWeapon g;
  g.reserveMax = n["reserveMax"].integer(0, kMaxRounds);
  g.damage = n.number("damage", g.damage, kHealth);
  g.blastRadius = n.number("blastRadius", g.blastRadius, kRadius);
  g.alertRadius = n.number("alertRadius", g.alertRadius, {0, kRadius.hi});
  g.fuse = n.number("fuse", g.fuse, kDuration);
  g.throwSpeed = n.number("throwSpeed", g.throwSpeed, kSpeed);
  return g;
}

// Appends to `out`, so it must arrive with empty lists. Slots and icons are pushed in pairs:
// icons[3] is the picture of slots[3].
void read(const DataNode& root, WeaponContent& out) {
  DataNode slots = root["Slots"];
  if (slots.size() != WeaponContent::kSlots)
    slots.fail("needs " + std::to_string(WeaponContent::kSlots) + " weapons (slots 0 to 7), has " +
               std::to_string(slots.size()));
  for (std::size_t i = 0; i < slots.size(); ++i) {
    std::string icon;
    out.slots.push_back(readSlot(slots.at(i), icon));
    out.icons.push_back(std::move(icon));
  }
  // Reading index 0 relies on the count check above having turned away an empty list.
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
