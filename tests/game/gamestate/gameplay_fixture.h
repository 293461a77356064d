// The real gameplay scene, for the game-state tests.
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
#include "game/scenes/scene_list.h"
#include "tests/game/game_fixture.h"

namespace gametest {

using namespace engine;
using game::GameManager;
using game::GameplayController;
using game::GameState;

struct GameplayFixture : GameFixture {
  // Stores the level keys (as the menu would) and starts the gameplay scene on that level.
  void startLevel(int selected, int totalLevels) {
    // Both keys must be stored before the load, because the scene picks its level from them as it
    // starts.
    PrefsStore::setInt("TotalLevels", totalLevels);
    PrefsStore::setInt("SelectedLevel", selected);
    e.loadSceneNow(game::kSceneGameplay);
    e.runFrame();
  }
  // Looked up on each call, since loading a scene replaces the objects; a reference kept from
  // before startLevel would dangle. A gameplay scene must be loaded.
  GameplayController& gc() { return *e.findObjectOfType<GameplayController>(); }
  GameManager& gm() { return *GameManager::instance; }
  game::InputControl& input() { return *e.findObjectOfType<game::InputControl>(); }
  // Also false when the panel itself is active but a parent is hidden.
  bool shown(GameObject panel) const { return panel.activeInHierarchy(); }
  std::size_t count(const char* kind, std::vector<std::pair<std::string, std::string>> f = {}) {
    return e.trace().count(kind, f);
  }
  void killAll() {
    // The target is read once and counted down, so a target of 4 reports exactly four kills.
    for (int i = gm().totalTarget; i > 0; --i)
      gm().updateTerroristKills();
  }
};

}  // namespace gametest
