// The game's process-wide statics (single-instance handles, the level-list flag, the advert
// adapters and their priority list, the slow-motion hook) put back as a fresh process has them.
// For code that runs the game more than once in one process (tests, benchmarks): a handle from
// an earlier engine must not resolve in the next one, and no adapter keeps an earlier run's
// state. scripts/check_game_statics.py fails when a static member of a game class is left out.
#pragma once

namespace game {

void resetGameStatics();

}  // namespace game
