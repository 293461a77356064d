// The humanoid's clips, authored as poses: "idle", "walk" and "run" (gaits whose stride covers
// the ground at `walkSpeed` and `runSpeed`), "fire", "Hitted_1".."Hitted_3", "Dead", and the
// commando's "seated", "jump", "freefall", "hang" and "land".
#pragma once

#include <vector>

#include "engine/anim/animation_clip.h"

namespace game {

// Metres per second at which the gaits' feet stay planted, and their cycle lengths.
inline constexpr float kWalkClipSpeed = 1.5f, kWalkCycle = 0.9f;
inline constexpr float kRunClipSpeed = 3.5f, kRunCycle = 0.66f;

std::vector<engine::AnimationClip> soldierClips();

}  // namespace game
