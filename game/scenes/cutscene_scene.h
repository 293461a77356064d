// Builds the helicopter insertion scene (build index 3, "CutScene") from data/cutscene.json: the
// boarding base with its walking figure and helicopter, the ground tagged "Terrain", one jump
// position per level, the jump helicopter template and the cutscene's on-screen controls.
#pragma once

#include <memory>

#include "engine/core/scene_manager.h"

namespace game {

// The template copied into the scene at the hand-over; its copy is tagged "helicop".
inline constexpr const char* kFlyHelicopterTemplate = "FlyHelicopter";

// Loads data/cutscene.json and bakes the boarding pad's navmesh (cached on disk); a bad file
// leaves the scene empty and its problem in the log.
std::shared_ptr<void> prepareCutScene(const engine::SceneProgress& progress = {});
void buildCutScene(const std::shared_ptr<void>& prepared);

}  // namespace game
