// The items the weapon store knows: each identifier's owned flag (a preferences key) and the tag
// of the menu object hidden once it is owned. Rows of the store's content name items by these
// identifiers; no other identifier can be sold.
#pragma once

#include <span>
#include <string_view>

namespace game {

struct StoreItem {
  const char* id;
  const char* flag;
  const char* tag;
};

// Shotgun first: the store hides the owned weapons at start-up in this order; the first five
// are the weapons hidden then.
std::span<const StoreItem> storeItems();
inline constexpr std::size_t kStoreWeaponsHiddenAtStart = 5;

// Null for an identifier that is no item (compared exactly).
const StoreItem* storeItemById(std::string_view id);

}  // namespace game
