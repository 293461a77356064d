/*
 * Builds the store's submenus from JSON and checks them in both directions against the item list
 * in storeItems(). Both entry points pass readStore to a shared wrapper, which differs in taking
 * parsed JSON or a path. Submenus come out in kSubmenus order, whatever their order in the data.
 */
#include "game/content/store_content.h"

#include <nlohmann/json.hpp>

#include <set>

#include "game/content/content_limits.h"
#include "game/content/data_file.h"
#include "game/menus/store_items.h"

namespace game {

namespace {

constexpr const char* kSubmenus[] = {"GunStore", "ItemStore"};

void readStore(const DataNode& root, StoreContent& c) {
  // Shared by both submenus, so an item listed under "GunStore" and again under "ItemStore" is
  // refused too.
  std::set<std::string> seen;
  for (const char* submenu : kSubmenus) {
    const DataNode list = root[submenu];
    StoreSubmenuDef def{submenu, {}};
    for (std::size_t i = 0; i < list.size(storeItems().size()); ++i) {
      const DataNode n = list.at(i);
      StoreRowDef row;
      const DataNode id = n["id"];
      row.id = id.text();
      if (!storeItemById(row.id)) {
        std::string known;
        for (const StoreItem& item : storeItems())
          known += (known.empty() ? "" : ", ") + std::string(item.id);
        id.fail("unknown item '" + row.id + "' (one of " + known + ")");
      }
      if (!seen.insert(row.id).second) id.fail("item '" + row.id + "' has a row already");
      row.name = n["name"].text();
      row.details = n["details"].text();
      row.price = n["price"].integer(0, limits::kMaxPrice);
      def.rows.push_back(std::move(row));
    }
    c.submenus.push_back(std::move(def));
  }
  // The loop above rejects unknown and repeated items; this pass finds those left out, by looking
  // for each in `seen`.
  for (const StoreItem& item : storeItems())
    if (!seen.count(item.id)) root.fail("no row sells '" + std::string(item.id) + "'");
}

}  // namespace

bool parseStoreContent(const nlohmann::json& j, const std::string& fileName, StoreContent& out,
                       std::string& error) {
  return parseContent(j, fileName, out, error, readStore);
}

bool loadStoreContent(const std::string& path, StoreContent& out, std::string& error) {
  return loadContent(path, out, error, readStore);
}

}  // namespace game
