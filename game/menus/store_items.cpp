/*
 * Holds the fixed table of store items and looks them up by identifier, handing out pointers into
 * static storage that stay valid for the whole run.
 */
#include "game/menus/store_items.h"

namespace game {

namespace {
// Order matters: entries 0 to 4 are the weapons hidden at start-up, so a new weapon must go before
// "grenades" and raise kStoreWeaponsHiddenAtStart.
constexpr StoreItem kItems[] = {
    {"shotgun", "Shotgun", "gun1"},
    {"mp5", "MP5", "gun2"},
    {"ak47", "AK47", "gun3"},
    {"m4rifle", "M4Rifle", "gun4"},
    {"sniperrifle", "SniperRifle", "gun5"},
    {"grenades", "Grenades", "gun6"},
    {"unlock_guns", "UnlockAllGuns", "gun7"},
};
}  // namespace

std::span<const StoreItem> storeItems() {
  return kItems;
}

const StoreItem* storeItemById(std::string_view id) {
  for (const StoreItem& item : kItems)
    if (id == item.id) return &item;
  return nullptr;
}

}  // namespace game
