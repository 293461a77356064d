// The developer shortcuts that choose where a run starts: `--level N` (that level's gameplay with
// the saved preferences) and `--skip-intro` (the menu).
#pragma once

#include <string>

#include "app/run_options.h"

namespace engine {
class Engine;
}

namespace app {

inline constexpr int kStartupScene = 0;
inline constexpr int kMenuScene = 2;
inline constexpr int kGameplayScene = 4;

// False with `error` set when N is not a level of the game's content (levels count from 1).
bool checkLevelOption(int level, std::string& error);
// Writes "SelectedLevel" for `--level` and returns the build index to load first.
int firstScene(engine::Engine& e, const RunOptions& opt);

}  // namespace app
