/*
 * Checks the weapon list twice over: the shipped file is loaded and its slot order and starting
 * state compared, then a small list built in code is spoiled one entry at a time and handed to the
 * parser. The built list keeps the error cases independent of the shipped numbers. A refused list
 * must leave the output empty and give an error that starts with file and path.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/content/data_file.h"
#include "game/content/weapon_content.h"

namespace playertest {
namespace {

TEST(WeaponContentTest, ShippedListHasEightSlotsWithSlotZeroReady) {
  game::WeaponContent c;
  std::string error;
  ASSERT_TRUE(game::loadWeaponContent(game::dataPath("weapons.json"), c, error)) << error;
  ASSERT_EQ(c.slots.size(), 8u);
  ASSERT_EQ(c.icons.size(), 8u);
  EXPECT_TRUE(c.slots[0].owned);
  EXPECT_EQ(c.slots[0].clip, c.slots[0].clipSize);
  // The other slots start unowned but must still have room for reserve ammunition.
  for (std::size_t i = 1; i < 8; ++i) {
    EXPECT_FALSE(c.slots[i].owned) << i;
    EXPECT_GT(c.slots[i].reserveMax, 0) << i;
  }
  // The loadout's key table names these slots.
  EXPECT_EQ(c.slots[3].name, "Shotgun");
  EXPECT_EQ(c.slots[4].name, "MP5");
  EXPECT_EQ(c.slots[5].name, "AK47");
  EXPECT_EQ(c.slots[6].name, "M4Rifle");
  EXPECT_EQ(c.slots[7].name, "SniperRifle");
  EXPECT_FALSE(c.grenade.owned);
  EXPECT_GT(c.grenade.reserveMax, 0);
}

// Builds a list the parser accepts, with eight equal slots. Only slot 0 is marked owned, which the
// parser insists on; damage is left out, so it is optional.
nlohmann::json validList() {
  nlohmann::json slot = {{"name", "Gun"}, {"icon", "gun"}, {"clipSize", 10}, {"reserveMax", 50}};
  nlohmann::json j;
  j["Slots"] = nlohmann::json::array();
  for (int i = 0; i < 8; ++i)
    j["Slots"].push_back(slot);
  j["Slots"][0]["owned"] = true;
  j["Grenade"] = {{"reserveMax", 3}};
  return j;
}

TEST(WeaponContentTest, BadEntriesAreNamedWithFileAndPath) {
  struct Case {
    const char* what;
    void (*spoil)(nlohmann::json&);
    const char* message;
  };
  // Messages are only the beginning of the expected error, so wording after the path may change.
  // Erasing index 7 leaves seven slots, one too few.
  const Case cases[] = {
      {"seven slots", [](nlohmann::json& j) { j["Slots"].erase(7); }, "w.json: Slots: needs 8"},
      {"empty clip", [](nlohmann::json& j) { j["Slots"][3]["clipSize"] = 0; },
       "w.json: Slots[3].clipSize: must be at least 1"},
      {"negative damage", [](nlohmann::json& j) { j["Slots"][2]["damage"] = -1; },
       "w.json: Slots[2].damage: must be positive"},
      {"slot 0 not owned", [](nlohmann::json& j) { j["Slots"][0]["owned"] = false; },
       "w.json: Slots[0].owned"},
      {"no grenade", [](nlohmann::json& j) { j.erase("Grenade"); }, "w.json: Grenade"},
  };
  // The unspoiled list has to pass first; otherwise a case could fail for a reason other than its
  // own.
  game::WeaponContent ok;
  std::string error;
  ASSERT_TRUE(game::parseWeaponContent(validList(), "w.json", ok, error)) << error;
  for (const Case& c : cases) {
    nlohmann::json j = validList();
    c.spoil(j);
    game::WeaponContent out;
    EXPECT_FALSE(game::parseWeaponContent(j, "w.json", out, error)) << c.what;
    // Searching backwards from position 0 can only match at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.what << ": " << error;
    EXPECT_TRUE(out.slots.empty()) << c.what;
  }
}

}  // namespace
}  // namespace playertest
