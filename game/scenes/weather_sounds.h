// The weather's looping sounds, synthesised into the engine's clip library: "rain" (a steady
// hiss), "wind" (gusting noise for the sand storm) and "snow_wind" (a soft, low breeze).
#pragma once

#include "engine/audio/clip_library.h"

namespace game {

void addWeatherSounds(engine::ClipLibrary& clips, int sampleRate);

}  // namespace game
