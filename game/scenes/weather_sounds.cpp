#include "game/scenes/weather_sounds.h"

#include <cstdint>

#include "engine/audio/synth.h"

namespace game {

namespace {

// Overlapping noise swells at a steady pace, so the loop has no seam: the last one rings into
// the first pass again as the clip repeats.
engine::AudioClip gusts(float seconds, int swells, float decay, float volume, std::uint32_t seed,
                        int rate) {
  engine::AudioClip out = engine::synthNoiseBurst(seconds, 0.f, seed, volume * 0.35f, rate);
  for (int i = 0; i < swells; ++i) {
    const float at = seconds * static_cast<float>(i) / static_cast<float>(swells);
    engine::mixInto(out,
                    engine::synthNoiseBurst(seconds / static_cast<float>(swells), decay,
                                            seed + 1 + static_cast<std::uint32_t>(i), volume, rate),
                    at);
  }
  return out;
}

}  // namespace

void addWeatherSounds(engine::ClipLibrary& clips, int sampleRate) {
  clips.add("rain", engine::synthNoiseBurst(2.f, 0.f, 71, 0.18f, sampleRate));
  clips.add("wind", gusts(3.f, 3, 1.2f, 0.3f, 83, sampleRate));
  clips.add("snow_wind", gusts(4.f, 2, 0.8f, 0.12f, 97, sampleRate));
}

}  // namespace game
