// The weapon store's rows as data/store.json holds them, by submenu ("GunStore", "ItemStore"):
// which item each row sells, its name, description and price. Loading checks the file: every
// item of the store has exactly one row and an unknown item identifier is an error, so a purchase
// never takes cash for something that does not exist.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct StoreRowDef {
  std::string id;  // a store item identifier ("shotgun", "unlock_guns", ...)
  std::string name;
  std::string details;
  int price = 0;  // cash
};

struct StoreSubmenuDef {
  std::string name;  // the submenu's object name, as OpenSubmenu finds it
  std::vector<StoreRowDef> rows;
};

struct StoreContent {
  std::vector<StoreSubmenuDef> submenus;  // "GunStore" first: the store opens on it
};

bool parseStoreContent(const nlohmann::json& j, const std::string& fileName, StoreContent& out,
                       std::string& error);
bool loadStoreContent(const std::string& path, StoreContent& out, std::string& error);

}  // namespace game
