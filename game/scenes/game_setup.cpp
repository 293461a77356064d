/*
 * Sets up one engine for the game and checks the game's data files. installGame puts the
 * preferences store, the systems, the advert settings and then the scene and soldier registrations
 * on the engine it is given. checkGameContent needs no engine: it reads five JSON files into
 * locals and passes the levels and the cutscene to crossCheckContent, which compares them in
 * memory.
 */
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
#include "engine/ui/picture.h"
#include "engine/ui/picture_decoder.h"
#include "engine/ui/ui_system.h"
#include "game/content/cutscene_content.h"
#include "game/content/data_file.h"
#include "game/content/level_content.h"
#include "game/content/store_content.h"
#include "game/content/weapon_content.h"
#include "game/enemies/firing_lanes.h"
#include "game/scenes/scene_list.h"
#include "game/scenes/soldier_template.h"
#include "game/scenes/weather_sounds.h"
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
  e.addSystem<FiringLanes>();
  // addWeatherSounds works on the clips of the audio system created in the same expression, so
  // they exist when it is called.
  addWeatherSounds(e.addSystem<engine::AudioSystem>().clips(), engine::kDefaultSampleRate);
  e.addSystem<engine::DeviceService>();
  e.addSystem<engine::PlatformBridge>();
  kits::AdsSettings ads = kits::defaultAdsSettings();
  if (std::string error; !kits::loadAdsSettings(dataPath("ads.json"), ads, error)) {
    engine::log(error);
    // A failed load may have filled ads in part, so the defaults are taken afresh and the install
    // goes on with them.
    ads = kits::defaultAdsSettings();
  }
  // Set after the load and its fallback, so a given feed wins over both, and before ads is moved
  // from.
  if (!setup.feedUrl.empty()) ads.feedUrl = setup.feedUrl;
  kits::installAdPlatform(e, std::move(ads));
  e.addSystem<engine::PictureLibrary>();
  e.addSystem<engine::PictureDecoder>();
  kits::CrossPromoPlugin::install(e);
  registerScenes(e);
  registerSoldierTemplates(e);
}

bool checkGameContent(std::string& error) {
  LevelContent levels;
  WeaponContent weapons;
  CutsceneContent cutscene;
  StoreContent store;
  kits::AdsSettings ads;
  const std::string levelsPath = dataPath("levels.json");
  const std::string cutscenePath = dataPath("cutscene.json");
  // The chain stops at the first file that fails, so error holds that one problem and the later
  // files are not read.
  if (!loadLevelContent(levelsPath, levels, error) ||
      !loadWeaponContent(dataPath("weapons.json"), weapons, error) ||
      !loadCutsceneContent(cutscenePath, cutscene, error) ||
      !loadStoreContent(dataPath("store.json"), store, error) ||
      !kits::loadAdsSettings(dataPath("ads.json"), ads, error))
    return false;
  return crossCheckContent(levels, levelsPath, cutscene, cutscenePath, error);
}

// Counts only mission 0. No missions gives n = 0, which passes, and spare positions are accepted:
// for 10 levels, 9 positions fail and 12 pass.
bool crossCheckContent(const LevelContent& levels, const std::string& levelsPath,
                       const CutsceneContent& cutscene, const std::string& cutscenePath,
                       std::string& error) {
  // Without a jump position the insertion of that level never reaches its jump.
  const std::size_t n = levels.Missions.empty() ? 0 : levels.Missions[0].Levels.size();
  if (cutscene.jumpPositions.size() < n) {
    error = cutscenePath + ": jumpPositions: has " + std::to_string(cutscene.jumpPositions.size()) +
            " entries for the " + std::to_string(n) + " levels of mission 0 in " + levelsPath;
    return false;
  }
  return true;
}

}  // namespace game
