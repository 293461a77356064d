// The game's real scenes stepped frame by frame, for the loading-screen and story-intro tests.
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "game/gamestate/game_data.h"
#include "game/gamestate/game_manager.h"
#include "game/gamestate/gameplay_controller.h"
#include "tests/game/game_fixture.h"

namespace gametest {

struct SceneFlowFixture : GameFixture {
  // Runs frames until the scaled clock reads at least `t` seconds.
  void runTo(double t) {
    while (e.time().time < t)
      e.runFrame();
  }
  float fill(const char* path) {
    return e.find(path).requireComponent<engine::Image>().fillAmount();
  }
  std::size_t messages(const char* name) { return e.trace().count("message", {{"name", name}}); }
};

}  // namespace gametest
