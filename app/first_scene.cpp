/*
 * Checks a requested level against the first mission of the game's content, and turns the run
 * options into the scene to load.
 */
#include "app/first_scene.h"

#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"
#include "game/content/data_file.h"
#include "game/content/level_content.h"

namespace app {

bool checkLevelOption(int level, std::string& error) {
  if (level == 0) return true;
  game::LevelContent content;
  if (!game::loadLevelContent(game::dataPath("levels.json"), content, error)) return false;
  const int count =
      content.Missions.empty() ? 0 : static_cast<int>(content.Missions[0].Levels.size());
  if (level < 1 || level > count) {
    error =
        "--level " + std::to_string(level) + ": the game has levels 1 to " + std::to_string(count);
    return false;
  }
  return true;
}

int firstScene(engine::Engine& e, const RunOptions& opt) {
  if (opt.level > 0) {
    // The preferences call below names no engine, so this one is made current first.
    e.makeCurrent();
    // Stored counting from 0: --level 3 writes 2.
    engine::PrefsStore::setInt("SelectedLevel", opt.level - 1);
    return kGameplayScene;
  }
  return opt.skipIntro ? kMenuScene : kStartupScene;
}

}  // namespace app
