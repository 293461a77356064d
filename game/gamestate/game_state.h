// State of the running level; soldiers stand down in Failed and Completed.
#pragma once

#include <cstdint>

namespace game {

enum class GameState : int32_t { Gameplay = 0, Paused = 1, Failed = 2, Completed = 3 };

}  // namespace game
