/*
 * Fills in the failed panel and runs its ad and button timers. It starts from onEnable rather than
 * start, so the figure and the timers are renewed at each showing.
 */
#include "game/gamestate/level_failed.h"

#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/platform/prefs_store.h"
#include "game/ads/monotization.h"
#include "game/gamestate/game_data.h"
#include "game/gamestate/saved_progress.h"

namespace game {

const engine::ClassInfo& LevelFailed::staticClassInfo() {
  static const auto info =
      engine::describeClass<LevelFailed, engine::Component>("LevelFailed", [](auto& c) {
        c.field("CashReward", &LevelFailed::CashReward);
        c.field("Button1", &LevelFailed::Button1);
        c.field("Button2", &LevelFailed::Button2);
        c.op("Delayads", &LevelFailed::Delayads);
        c.op("Delaybuttons", &LevelFailed::Delaybuttons);
      });
  return info;
}

void LevelFailed::onEnable() {
  if (GameData::Instance && !GameData::Instance->Missions.empty() && CashReward) {
    const auto& levels = GameData::Instance->getSelectedMission(0).Levels;
    // The saved number is brought into range because it indexes levels directly below.
    const int selected = levelInRange("SelectedLevel", engine::PrefsStore::getInt("SelectedLevel"),
                                      static_cast<int>(levels.size()));
    // An empty list has no valid index at all, so it is tested before the access and shows a
    // reward of 0.
    const int reward = levels.empty() ? 0 : levels[static_cast<std::size_t>(selected)].reward;
    // Integer division drops the remainder: a reward of 75 is shown as 37.
    CashReward->text = engine::formatInt(reward / 2);
  }
  engine::log("levelFailed");
  invoke("Delayads", 2.f);
}

void LevelFailed::Delayads() {
  Monotization::ShowAds(true);
  invoke("Delaybuttons", 2.f);
}

void LevelFailed::Delaybuttons() {
  if (Button1) Button1.setActive(true);
  if (Button2) Button2.setActive(true);
}

}  // namespace game
