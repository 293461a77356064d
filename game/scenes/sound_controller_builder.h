// The scene's sound controller with its music and effects sources and the built-in clips; a
// controller that survived from an earlier scene makes this copy remove itself.
#pragma once

namespace game {
void buildSoundController();
}  // namespace game
