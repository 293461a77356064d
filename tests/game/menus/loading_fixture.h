// The game's real scenes in a headless engine with preferences in memory, stepped frame by
// frame, for the loading-screen and story-intro tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gamestate/game_data.h"
#include "game/gamestate/game_manager.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/game_statics.h"

namespace gametest {

struct SceneFlowFixture : ::testing::Test {
  engine::Engine e;

  SceneFlowFixture() {
    e.makeCurrent();
    game::resetGameStatics();
    game::installGame(e, game::GameSetup{});
  }
  ~SceneFlowFixture() override { game::resetGameStatics(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i)
      e.runFrame();
  }
  // Runs frames until the scaled clock reads at least `t` seconds.
  void runTo(double t) {
    while (e.time().time < t)
      e.runFrame();
  }
  std::string text(const char* path) {
    engine::GameObject o = e.find(path);
    return o.valid() ? o.requireComponent<engine::Text>().text : "<missing>";
  }
  float fill(const char* path) {
    return e.find(path).requireComponent<engine::Image>().fillAmount();
  }
  std::size_t messages(const char* name) { return e.trace().count("message", {{"name", name}}); }
};

}  // namespace gametest
