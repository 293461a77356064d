#include "game/scenes/game_setup.h"

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/device.h"
#include "engine/platform/platform_bridge.h"
#include "engine/platform/prefs_store.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/cutscene_content.h"
#include "game/scenes/data_file.h"
#include "game/scenes/level_content.h"
#include "game/scenes/scene_list.h"
#include "game/scenes/soldier_template.h"
#include "game/scenes/weapon_content.h"
#include "kits/adsdk/ad_platform.h"
#include "kits/adsdk/ad_settings.h"
#include "kits/adsdk/cross_promo_plugin.h"
#include "kits/touch/touch_controls_system.h"

namespace game {

void installGame(engine::Engine& e, const GameSetup& setup) {
  if (setup.prefsPath.empty())
    engine::installMemoryPrefs(e);
  else
    engine::installPrefs(e, setup.prefsPath);
  e.addSystem<engine::InputSystem>();
  kits::installTouchControls(e);
  e.addSystem<engine::PhysicsSystem>();
  e.addSystem<engine::UiSystem>();
  e.addSystem<engine::NavSystem>();
  e.addSystem<engine::AnimationSystem>();
  e.addSystem<engine::AudioSystem>();
  e.addSystem<engine::DeviceService>();
  e.addSystem<engine::PlatformBridge>();
  kits::AdsSettings ads = kits::defaultAdsSettings();
  if (std::string error; !kits::loadAdsSettings(dataPath("ads.json"), ads, error)) {
    engine::log(error);
    ads = kits::defaultAdsSettings();
  }
  kits::installAdPlatform(e, std::move(ads));
  kits::CrossPromoPlugin::install(e);
  registerScenes(e);
  registerSoldierTemplates(e);
}

bool checkGameContent(std::string& error) {
  LevelContent levels;
  WeaponContent weapons;
  CutsceneContent cutscene;
  kits::AdsSettings ads;
  return loadLevelContent(dataPath("levels.json"), levels, error) &&
         loadWeaponContent(dataPath("weapons.json"), weapons, error) &&
         loadCutsceneContent(dataPath("cutscene.json"), cutscene, error) &&
         kits::loadAdsSettings(dataPath("ads.json"), ads, error);
}

}  // namespace game
