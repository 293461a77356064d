// A headless run of the real gameplay scene on one level, for the benchmarks: statics cleared,
// preferences in memory, the trace kept nowhere (as the game runs it), and the player made too
// tough to die so a fight lasts as long as the run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"
#include "game/content/data_file.h"
#include "game/content/level_content.h"
#include "game/enemies/terrorist_ai.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/game_statics.h"
#include "game/scenes/scene_list.h"
#include "kits/fps/fps_player.h"

namespace benchrun {

inline int levelCount() {
  game::LevelContent c;
  std::string error;
  if (!game::loadLevelContent(game::dataPath("levels.json"), c, error)) return 0;
  return static_cast<int>(c.layouts.size());
}

struct GameplayRun {
  std::unique_ptr<engine::Engine> e;
  int soldiers = 0;

  GameplayRun(int level, bool alerted) {
    game::resetGameStatics();
    e = std::make_unique<engine::Engine>(engine::Engine::Config{7, true});
    e->makeCurrent();
    e->trace().setKeepEvents(false);
    game::installGame(*e, game::GameSetup{});
    engine::PrefsStore::setInt("TotalLevels", level + 1);
    engine::PrefsStore::setInt("SelectedLevel", level);
    e->loadSceneNow(game::kSceneGameplay);
    e->runFrame(1.0 / 60.0);
    if (auto* p = e->findObjectOfType<kits::FPSPlayer>())
      p->hitPoints = p->maximumHitPoints = 1e12f;
    const auto all = e->findObjectsOfType<game::TerroristAI>();
    soldiers = static_cast<int>(all.size());
    if (alerted)
      for (auto* s : all)
        s->setAlert();
  }
  ~GameplayRun() {
    e.reset();
    game::resetGameStatics();
  }
  void frames(long n) {
    for (long i = 0; i < n; ++i)
      e->runFrame(1.0 / 60.0);
  }
};

}  // namespace benchrun
