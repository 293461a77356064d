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
  // Non-empty: the cross-promotion feed in place of data/ads.json's.
  std::string feedUrl;
};

void installGame(engine::Engine& e, const GameSetup& setup);

// Loads and checks every content file; false with a message naming the file, the path inside it
// and the problem. The game does not start on bad content.
bool checkGameContent(std::string& error);

struct LevelContent;
struct CutsceneContent;
// The checks between files: a jump position for every level of mission 0.
bool crossCheckContent(const LevelContent& levels, const std::string& levelsPath,
                       const CutsceneContent& cutscene, const std::string& cutscenePath,
                       std::string& error);

}  // namespace game
