// Builds the gameplay scene (build index 4) from the level content: game data, sound, camera,
// terrain, one layout per level, the player, the controller, the level bookkeeping and the
// screen overlay.
#pragma once

#include <memory>

#include "engine/core/scene_manager.h"
#include "engine/nav/nav_geometry.h"

namespace game {

struct LevelContent;

// Loads data/levels.json and bakes the navmesh of all layouts (may run off the game thread; the
// bake is cached on disk); a bad file leaves the scene empty and its problem in the log.
std::shared_ptr<void> prepareGameplayScene(const engine::SceneProgress& progress = {});
// The walkable ground and every prop box of every layout, in world space.
engine::NavGeometry gameplayNavGeometry(const LevelContent& content);
void buildGameplayScene(const std::shared_ptr<void>& prepared);

}  // namespace game
