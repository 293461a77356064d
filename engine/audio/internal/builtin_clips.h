// The game's standard sounds, synthesised at start-up (a few hundred thousand samples in all, so
// building them is cheap: about 2 ms in a release build). "music_menu", "music_ingame" and
// "helicopter" are made to loop.
#pragma once

#include <span>
#include <string_view>

#include "engine/audio/clip_library.h"

namespace engine {

// Every name builtinClips() provides.
std::span<const std::string_view> builtinClipNames();

ClipLibrary builtinClips(int sampleRate = kDefaultSampleRate);

}  // namespace engine
