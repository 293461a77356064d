// A digest of the game's state after a frame: the frame, the clocks, the random source and every
// object (name, active switch, local placement, components), in scene order. Equal digests at the
// same frame say two runs are still the same game; a replay compares them with the recording's.
// Reads nothing lazily computed, so taking it never changes what follows.
#pragma once

#include <cstdint>

namespace engine {

class Engine;

uint64_t stateDigest(Engine& e);

}  // namespace engine
