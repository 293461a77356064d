/*
 * Puts the game's static state back to empty between runs in one process, covering the
 * single-instance handles, a flag, a hook and the advert adapters with their list.
 */
#include "game/scenes/game_statics.h"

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
#include "game/shared/sound_controller.h"

namespace game {

void resetGameStatics() {
  GameData::Instance.reset();
  GameManager::instance.reset();
  SoundController::instance_.reset();
  FbLogger::local.reset();
  GameplayController::next = false;
  // Assigning an empty value drops whatever an earlier run had stored here.
  InputControl::levelFlow = {};
  // Each adapter class keeps its own static handle, so an added adapter needs its own line here as
  // well.
  N_IronSorce::_instance.reset();
  N_FacebookAds::_instance.reset();
  N_CustomAds::_instance.reset();
  N_ChartBoost::_instance.reset();
  N_AppLovin::_instance.reset();
  N_EngineAds::_instance.reset();
  LoadsAds::_NetWorks.reset();
  // N_CustomAds::promo holds nothing: the plugin bridge has no state of its own.
}

}  // namespace game
