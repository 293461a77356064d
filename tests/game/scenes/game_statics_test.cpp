/*
 * Guards the reset of the game's static state, which would otherwise carry over from one engine to
 * the next within a process. A table names the statics with a way to ask whether each is set. The
 * test clears them, plays through the menu and a level, expects all of the table to be set,
 * resets, and expects all of it to be clear.
 */
#include "game/scenes/game_statics.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"
#include "game/ads/loads_ads.h"
#include "game/ads/n_app_lovin.h"
#include "game/ads/n_chart_boost.h"
#include "game/ads/n_custom_ads.h"
#include "game/ads/n_engine_ads.h"
#include "game/ads/n_facebook_ads.h"
#include "game/ads/n_iron_sorce.h"
#include "game/gamestate/game_data.h"
#include "game/gamestate/game_manager.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/menus/fb_logger.h"
#include "game/player/input_control.h"
#include "game/scenes/game_setup.h"
#include "game/shared/scene_numbers.h"
#include "game/shared/sound_controller.h"

namespace game {
namespace {

struct Static {
  const char* name;
  std::function<bool()> isSet;
};

// Kept by hand: a new static is covered only once it has a row here, and it must also be set by
// the run below.
const Static kStatics[] = {
    {"GameData::Instance", [] { return bool(GameData::Instance); }},
    {"GameManager::instance", [] { return bool(GameManager::instance); }},
    {"SoundController::instance_", [] { return bool(SoundController::instance_); }},
    {"FbLogger::local", [] { return bool(FbLogger::local); }},
    {"GameplayController::next", [] { return GameplayController::next; }},
    {"InputControl::levelFlow", [] { return InputControl::levelFlow.ended != nullptr; }},
    {"N_IronSorce::_instance", [] { return bool(N_IronSorce::_instance); }},
    {"N_FacebookAds::_instance", [] { return bool(N_FacebookAds::_instance); }},
    {"N_CustomAds::_instance", [] { return bool(N_CustomAds::_instance); }},
    {"N_ChartBoost::_instance", [] { return bool(N_ChartBoost::_instance); }},
    {"N_AppLovin::_instance", [] { return bool(N_AppLovin::_instance); }},
    {"N_EngineAds::_instance", [] { return bool(N_EngineAds::_instance); }},
    {"LoadsAds::_NetWorks", [] { return LoadsAds::_NetWorks.has_value(); }},
};

// A run through the menu and a level sets every static the game has; the reset clears them all,
// with the engine still running (a fixture resets before its engine goes).
TEST(GameStatics, ResetClearsWhatARunSet) {
  // Clears what earlier tests in the process may have left, so that the first check sees only what
  // this run set.
  resetGameStatics();
  engine::Engine e;
  e.makeCurrent();
  installGame(e, GameSetup{});
  e.loadSceneNow(kSceneMenu);
  e.runFrame();
  FbLogger::Instance();
  // The level choice must be stored before the gameplay scene loads.
  engine::PrefsStore::setInt("TotalLevels", 1);
  engine::PrefsStore::setInt("SelectedLevel", 0);
  e.loadSceneNow(kSceneGameplay);
  e.runFrame();
  // A plain flag that is set by hand here, so that the reset has something to clear.
  GameplayController::next = true;
  // Without this loop a static that was never set would pass the check after the reset and prove
  // nothing.
  for (const Static& s : kStatics)
    EXPECT_TRUE(s.isSet()) << s.name << " not set by the run";
  resetGameStatics();
  for (const Static& s : kStatics)
    EXPECT_FALSE(s.isSet()) << s.name << " left set";
}

}  // namespace
}  // namespace game
