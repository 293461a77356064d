// The store's rows come from data/store.json; an item that does not exist can never be sold.
#include "game/content/store_content.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/content/data_file.h"

namespace {

using game::StoreContent;

// Seven rows in all matches the seven ids the parser lists as known. As it refuses a repeated or a
// missing item, each id must have exactly one row.
TEST(StoreContentTest, ShippedFileSellsEveryItemOnce) {
  StoreContent c;
  std::string error;
  ASSERT_TRUE(game::loadStoreContent(game::dataPath("store.json"), c, error)) << error;
  ASSERT_EQ(c.submenus.size(), 2u);
  EXPECT_EQ(c.submenus[0].name, "GunStore");
  EXPECT_EQ(c.submenus[0].rows.size() + c.submenus[1].rows.size(), 7u);
}

// Each case spoils one value of the shipped file, so that file must itself be valid or an earlier
// error would be reported instead.
TEST(StoreContentTest, RejectsUnknownRepeatedOrMissingItemsAndBadPrices) {
  const nlohmann::json good = game::readDataFile(game::dataPath("store.json"));
  struct Case {
    const char* pointer;
    nlohmann::json value;
    std::string error;
  };
  // Two cases lean on the shipped rows: a shotgun must be read before GunStore[1], and grenades
  // must be the first item missed once ItemStore is emptied.
  const Case cases[] = {
      {"/GunStore/0/id", "bazooka",
       "GunStore[0].id: unknown item 'bazooka' (one of shotgun, mp5, ak47, m4rifle, sniperrifle, "
       "grenades, unlock_guns)"},
      {"/GunStore/1/id", "shotgun", "GunStore[1].id: item 'shotgun' has a row already"},
      {"/ItemStore", nlohmann::json::array(), "(top): no row sells 'grenades'"},
      {"/GunStore/2/price", -1, "GunStore[2].price: must not be negative"},
      {"/GunStore/2/price", 2147483647, "GunStore[2].price: must be at most 1000000"},
      {"/GunStore/2/price", 1.5, "GunStore[2].price: expected a whole number"},
      {"/ItemStore/0/name", 3, "ItemStore[0].name: expected text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.dump());
    nlohmann::json j = good;
    // The JSON pointer replaces just the value at that path, in a fresh copy, so cases never add
    // up.
    j[nlohmann::json::json_pointer(c.pointer)] = c.value;
    StoreContent out;
    std::string error;
    EXPECT_FALSE(game::parseStoreContent(j, "store.json", out, error));
    EXPECT_EQ(error, "store.json: " + c.error);
    EXPECT_TRUE(out.submenus.empty());
  }
}

}  // namespace
