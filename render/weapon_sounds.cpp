/*
 * Synthesises one clip per kind of shot from a table of recipes and hands out references to them.
 * The first call builds the whole set, so it costs more than later ones, which only pick a clip.
 */
#include "render/weapon_sounds.h"

#include <array>

#include "engine/audio/synth.h"

namespace render {

namespace {

using engine::AudioClip;
using engine::Waveform;

// A crack of noise over a falling thump, with a longer tail for the bigger calibres.
struct Recipe {
  // The fields are filled by position in the table below, so a change of their order means a
  // change of every row.
  const char* name;
  float crackSeconds, crackDecay, crackVolume;
  float thumpFromHz, thumpToHz, thumpSeconds, thumpVolume;
  float tailSeconds, tailDecay, tailVolume;
  unsigned seed;
};

AudioClip build(const Recipe& r) {
  // Made at the usual device rate, so the crack keeps its top end.
  const int rate = 44100;
  AudioClip out;
  out.sampleRate = rate;
  engine::mixInto(
      out, engine::synthNoiseBurst(r.crackSeconds, r.crackDecay, r.seed, r.crackVolume, rate));
  engine::mixInto(out, engine::synthSweep(r.thumpFromHz, r.thumpToHz, r.thumpSeconds,
                                          Waveform::Sine, r.thumpVolume, rate));
  // Zero seconds means no tail, as for the pistol and the submachine gun. The shifted seed gives
  // the tail noise of its own instead of a repeat of the crack.
  if (r.tailSeconds > 0.f)
    engine::mixInto(
        out, engine::synthNoiseBurst(r.tailSeconds, r.tailDecay, r.seed + 7, r.tailVolume, rate),
        0.02f);
  out.name = r.name;
  return out;
}

// shotSound picks clips by index, so the order of these rows must match its switch.
constexpr std::array<Recipe, 6> kRecipes = {{
    {"shot_pistol", 0.18f, 26.f, 0.55f, 260.f, 90.f, 0.1f, 0.45f, 0.f, 0.f, 0.f, 101},
    {"shot_revolver", 0.3f, 15.f, 0.6f, 200.f, 60.f, 0.16f, 0.55f, 0.35f, 9.f, 0.18f, 103},
    {"shot_smg", 0.09f, 45.f, 0.5f, 320.f, 120.f, 0.06f, 0.4f, 0.f, 0.f, 0.f, 107},
    {"shot_shotgun", 0.45f, 9.f, 0.65f, 140.f, 40.f, 0.25f, 0.6f, 0.5f, 6.f, 0.2f, 109},
    {"shot_rifle", 0.2f, 22.f, 0.6f, 220.f, 70.f, 0.12f, 0.5f, 0.25f, 12.f, 0.15f, 113},
    {"shot_sniper", 0.5f, 8.f, 0.65f, 160.f, 35.f, 0.3f, 0.6f, 0.8f, 4.f, 0.22f, 127},
}};

}  // namespace

const AudioClip& shotSound(ShotKind kind) {
  static const std::array<AudioClip, 6> clips = [] {
    std::array<AudioClip, 6> out;
    for (std::size_t i = 0; i < kRecipes.size(); ++i)
      out[i] = build(kRecipes[i]);
    return out;
  }();
  switch (kind) {
    case ShotKind::Pistol:
      return clips[0];
    case ShotKind::Revolver:
      return clips[1];
    case ShotKind::SubMachineGun:
      return clips[2];
    case ShotKind::Shotgun:
      return clips[3];
    case ShotKind::Rifle:
      return clips[4];
    case ShotKind::Sniper:
      return clips[5];
  }
  // Reached only by a value outside the enum, which gets the pistol's clip.
  return clips[0];
}

}  // namespace render
