// Sound synthesis for the game's built-in clips, so it needs no audio files. Every function is
// deterministic (noise comes from a seeded generator of our own) and returns an unnamed clip with
// samples in -1..1. Tones fade in and out over a few milliseconds so they start and end without
// clicks. Durations in seconds, frequencies in Hz, volumes 0..1.
#pragma once

#include <cstdint>
#include <span>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Waveform { Sine, Square, Saw };

AudioClip synthTone(float frequencyHz, float seconds, Waveform wave = Waveform::Sine,
                    float volume = 0.5f, int sampleRate = kDefaultSampleRate);

// Frequency glides linearly from startHz to endHz.
AudioClip synthSweep(float startHz, float endHz, float seconds, Waveform wave = Waveform::Sine,
                     float volume = 0.5f, int sampleRate = kDefaultSampleRate);

// White noise under an exp(-decayPerSecond * t) envelope; the same seed gives the same samples.
AudioClip synthNoiseBurst(float seconds, float decayPerSecond, std::uint32_t seed = 1,
                          float volume = 0.5f, int sampleRate = kDefaultSampleRate);

// One note of a loop; a frequency of 0 is a rest.
struct Note {
  float frequencyHz = 0.f;
  float seconds = 0.f;
};

// The notes one after another, each shaped like synthTone; the clip lasts exactly the sum of the
// notes, so it repeats seamlessly when played looping.
AudioClip synthLoop(std::span<const Note> notes, Waveform wave = Waveform::Square,
                    float volume = 0.3f, int sampleRate = kDefaultSampleRate);

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
float midiNoteHz(int midiNote);

// Adds `add` (scaled by gain) into `into` starting at atSeconds, growing `into` as needed and
// clamping the sum to -1..1. Both clips must share a sample rate.
void mixInto(AudioClip& into, const AudioClip& add, float atSeconds = 0.f, float gain = 1.f);

}  // namespace engine
