// The real gameplay scene in a headless engine with preferences in memory, for the game-state
// tests. Statics that hold handles are cleared first: a handle from an earlier test's engine
// must not resolve in this one.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"
#include "engine/ui/text.h"
#include "game/gamestate/game_data.h"
#include "game/gamestate/game_manager.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/player/input_control.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/game_statics.h"
#include "game/scenes/scene_list.h"

namespace gametest {

using namespace engine;
using game::GameManager;
using game::GameplayController;
using game::GameState;

struct GameplayFixture : ::testing::Test {
  Engine e;

  GameplayFixture() {
    e.makeCurrent();
    game::resetGameStatics();
    game::installGame(e, game::GameSetup{});
  }
  ~GameplayFixture() override { game::resetGameStatics(); }

  // Stores the level keys (as the menu would) and starts the gameplay scene on that level.
  void startLevel(int selected, int totalLevels) {
    PrefsStore::setInt("TotalLevels", totalLevels);
    PrefsStore::setInt("SelectedLevel", selected);
    e.loadSceneNow(game::kSceneGameplay);
    e.runFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      e.runFrame();
  }
  // Runs frames for that many seconds of real time.
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
  GameplayController& gc() { return *e.findObjectOfType<GameplayController>(); }
  GameManager& gm() { return *GameManager::instance; }
  game::InputControl& input() { return *e.findObjectOfType<game::InputControl>(); }
  bool shown(GameObject panel) const { return panel.activeInHierarchy(); }
  std::string text(const std::string& path) const {
    GameObject o = e.find(path);
    if (!o) return "<no " + path + ">";
    auto* t = o.getComponent<Text>();
    return t ? t->text : "<no text on " + path + ">";
  }
  std::size_t count(const char* kind, std::vector<std::pair<std::string, std::string>> f = {}) {
    return e.trace().count(kind, f);
  }
  void killAll() {
    for (int i = gm().totalTarget; i > 0; --i)
      gm().updateTerroristKills();
  }
};

}  // namespace gametest
