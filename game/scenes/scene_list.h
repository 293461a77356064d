// The game's build list: the six scenes with their builders.
#pragma once

#include "game/shared/scene_numbers.h"

namespace engine {
class Engine;
}

namespace game {

// Adds the six scenes to the engine's build list, each with its builder.
void registerScenes(engine::Engine& e);

}  // namespace game
