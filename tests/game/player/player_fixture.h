// The real gameplay scene, for the player tests: the player, its controls and the loadout as the
// scene builds them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"
#include "engine/ui/text.h"
#include "game/gamestate/game_data.h"
#include "game/gamestate/game_manager.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/player/gun_data_manager.h"
#include "game/player/input_control.h"
#include "game/scenes/scene_list.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/weapon_manager.h"
#include "kits/touch/virtual_button.h"
#include "tests/game/game_fixture.h"

namespace playertest {

using namespace engine;

// Level numbers of data/levels.json.
constexpr int kPlainLevel = 0;
// The sniper tests rely on this level being a sniper level in the data, and the constant below
// must match its rounds.
constexpr int kSniperLevel = 4;  // SniperBullets 10
constexpr int kSniperBullets = 10;

struct PlayerFixture : gametest::GameFixture {
  // Stores the level choice first, as the scene is built from it, then loads and runs one frame.
  // Prefs that a test needs must be set before this call.
  void startLevel(int selected) {
    PrefsStore::setInt("TotalLevels", 12);
    PrefsStore::setInt("SelectedLevel", selected);
    e.loadSceneNow(game::kSceneGameplay);
    e.runFrame();
  }
  // Runs frames until scaled time reaches t.
  void untilTime(float t) {
    // Time stands still while the game is paused, so the guard ends a loop that would otherwise
    // never finish. The clock can pass t by up to a frame.
    for (int guard = 0; Time::time() < t && guard < 100000; ++guard)
      e.runFrame();
  }

  // These look the object up on every call, so they stay right after a scene load. They need a
  // started level, as the result is dereferenced at once.
  game::InputControl& input() { return *e.findObjectOfType<game::InputControl>(); }
  game::GunDataManager& guns() { return *e.findObjectOfType<game::GunDataManager>(); }
  kits::WeaponManager& weapons() { return *e.findObjectOfType<kits::WeaponManager>(); }
  kits::FPSPlayer& player() { return *e.findObjectOfType<kits::FPSPlayer>(); }
  kits::MouseLook& look() { return *e.findObjectOfType<kits::MouseLook>(); }
  // Takes the last part of the path: "FireBtn" finds Canvas/HUD/Controls/FireBtn.
  kits::VirtualButton& button(const std::string& name) {
    GameObject o = e.find("Canvas/HUD/Controls/" + name);
    EXPECT_TRUE(o.valid()) << name;
    return *o.getComponent<kits::VirtualButton>();
  }
  // The panel's text as clip/reserve, such as "1/60".
  std::string ammoText() const { return text("Canvas/HUD/WeaponPanel/GunBullets"); }
};

}  // namespace playertest
