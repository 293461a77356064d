// Any bytes as each content file: the loaders must answer with content or one error naming the
// file, never crash, and what they accept must lie within the documented ranges.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "game/content/content_limits.h"
#include "game/content/cutscene_content.h"
#include "game/content/level_content.h"
#include "game/content/store_content.h"
#include "game/content/weapon_content.h"

namespace {

// Aborting turns a broken rule into a crash the fuzzer reports, and unlike assert it still fires
// when NDEBUG is set.
void require(bool ok) {
  if (!ok) std::abort();
}

void checkLevels(const game::LevelContent& c) {
  // The emptiness test must come first because Missions[0] is read right after it. Equal sizes
  // then let the loop use one index for both the levels and their layouts.
  require(!c.Missions.empty() && c.layouts.size() == c.Missions[0].Levels.size());
  for (std::size_t i = 0; i < c.layouts.size(); ++i) {
    const auto& level = c.Missions[0].Levels[i];
    // A level cannot ask for more kills than it has soldiers: a target of 3 with 2 soldiers
    // aborts. Testing for at least 1 first keeps a negative target out of the unsigned cast.
    require(level.target >= 1 &&
            static_cast<std::size_t>(level.target) <= c.layouts[i].soldiers.size());
    require(level.reward >= 0 && level.reward <= game::limits::kMaxReward);
    // One NaN or infinity among the size and yaw makes the whole sum non-finite, so a single test
    // covers all four numbers.
    for (const auto* props : {&c.layouts[i].buildings, &c.layouts[i].walls, &c.layouts[i].crates})
      for (const auto& p : *props)
        require(std::isfinite(p.size.x + p.size.y + p.size.z + p.yaw) && p.size.x > 0.f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // With exceptions turned off, malformed JSON comes back as a discarded value, so the loaders
  // only see input that parsed.
  const nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
  if (j.is_discarded()) return 0;
  std::string error;
  game::LevelContent levels;
  if (game::parseLevelContent(j, "levels.json", levels, error))
    checkLevels(levels);
  else
    require(error.rfind("levels.json: ", 0) == 0);
  game::CutsceneContent cutscene;
  if (game::parseCutsceneContent(j, "cutscene.json", cutscene, error))
    require(!cutscene.jumpPositions.empty());
  game::WeaponContent weapons;
  if (game::parseWeaponContent(j, "weapons.json", weapons, error))
    require(weapons.slots.size() == game::WeaponContent::kSlots);
  game::StoreContent store;
  if (game::parseStoreContent(j, "store.json", store, error)) require(store.submenus.size() == 2);
  return 0;
}
