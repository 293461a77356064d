// The player's weapon list as data/weapons.json holds it: slots 0 to 7 (name, icon, clip size,
// reserve maximum, damage, fire rate and ballistics) and the grenade weapon. Loading checks the
// file and reports the first problem with file, entry and reason.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "kits/fps/weapon_slot.h"

namespace game {

struct WeaponContent {
  static constexpr std::size_t kSlots = 8;  // the loadout gives slots up to 7
  std::vector<kits::WeaponSlot> slots;      // owned ones start with a full clip and reserve
  std::vector<std::string> icons;           // picture name per slot
  kits::GrenadeWeapon grenade;              // starts unowned and empty
};

// False with `error` set ("data/weapons.json: Slots[3].clipSize: must be at least 1") when the
// file is missing or malformed; `out` is then left empty.
bool loadWeaponContent(const std::string& path, WeaponContent& out, std::string& error);
bool parseWeaponContent(const nlohmann::json& j, const std::string& fileName, WeaponContent& out,
                        std::string& error);

}  // namespace game
