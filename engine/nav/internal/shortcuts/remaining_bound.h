// A path's length is never less than the straight distance between its ends: an agent that far
// from its goal has at least that much path left, known without walking its corridor.
#pragma once

namespace engine {

// True only when any chain of straight pieces from `from` to `to` (at most a few hundred of them),
// its lengths worked out and summed in float as the crowd sums a remaining path, comes to at least
// `d`; false tells nothing.
bool chainAtLeast(const float* from, const float* to, float d);

}  // namespace engine
