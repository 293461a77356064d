// Builds the gameplay scene (build index 4) from the level content: game data, sound, camera,
// terrain, one layout per level, the player, the controller, the level bookkeeping and the
// screen overlay.
#pragma once

#include <memory>

namespace game {

// Loads data/levels.json (may run off the game thread); a bad file leaves the scene empty and its
// problem in the log.
std::shared_ptr<void> prepareGameplayScene();
void buildGameplayScene(const std::shared_ptr<void>& prepared);

}  // namespace game
