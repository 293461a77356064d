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
#include "game/scenes/weather_sounds.h"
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
  addWeatherSounds(e.addSystem<engine::AudioSystem>().clips(), engine::kDefaultSampleRate);
  e.addSystem<engine::DeviceService>();
  e.addSystem<engine::PlatformBridge>();
  registerScenes(e);
  registerSoldierTemplates(e);
}

bool checkGameContent(std::string& error) {
  LevelContent levels;
  WeaponContent weapons;
  CutsceneContent cutscene;
  return loadLevelContent(dataPath("levels.json"), levels, error) &&
         loadWeaponContent(dataPath("weapons.json"), weapons, error) &&
         loadCutsceneContent(dataPath("cutscene.json"), cutscene, error);
}

}  // namespace game
