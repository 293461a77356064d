// Puts together an engine for the game: the engine's systems, the preferences store, the build
// list and the templates. Used by the executable and by game tests.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

struct GameSetup {
  // Empty keeps preferences in memory.
  std::string prefsPath;
};

void installGame(engine::Engine& e, const GameSetup& setup);

}  // namespace game
