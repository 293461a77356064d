// The player's own shot sounds, one synthesised clip per kind of weapon. They play straight
// into the window's mixer, so they never show in the trace of a run.
#pragma once

#include "engine/audio/audio_clip.h"
#include "render/weapon_looks.h"

namespace render {

// The same clip object on every call for a kind; its name is unique to the kind.
const engine::AudioClip& shotSound(ShotKind kind);

}  // namespace render
