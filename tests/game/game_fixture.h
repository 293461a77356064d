// The game installed in a headless engine with preferences in memory, for tests that run its
// real scenes. The game's statics are reset before and after: a handle from an earlier test's
// engine must not resolve in this one.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/game_statics.h"

namespace gametest {

struct GameFixture : ::testing::Test {
  engine::Engine e;

  GameFixture() {
    e.makeCurrent();
    game::resetGameStatics();
    game::installGame(e, game::GameSetup{});
  }
  ~GameFixture() override { game::resetGameStatics(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i)
      e.runFrame();
  }
  // Runs frames for that many seconds of real time.
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
  // Runs frames until the game's own real clock has moved that far: time spent under a
  // full-screen advert, which pauses the game, does not count.
  void gameSeconds(double s) {
    const double end = e.time().realtimeSinceStartup + s - 1e-9;
    while (e.time().realtimeSinceStartup < end)
      e.runFrame();
  }
  // The text of the widget on that object, or what is missing.
  std::string text(const std::string& path) const {
    engine::GameObject o = e.find(path);
    if (!o) return "<no " + path + ">";
    auto* t = o.getComponent<engine::Text>();
    return t ? t->text : "<no text on " + path + ">";
  }
};

}  // namespace gametest
