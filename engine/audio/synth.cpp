/*
 * Builds audio clips sample by sample. The synth functions start from a zero-filled clip made by
 * blank, so silence needs no work, then write tones through oscillate or noise directly, and both
 * paths end in fadeEdges. A tone is a sweep with equal ends, and a loop runs oscillate on one
 * slice per note. mixInto then layers finished clips.
 */
#include "engine/audio/synth.h"
#include "engine/core/assert.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kFadeSeconds = 0.005f;

// The test is a negation so that NaN also gives 0. The product is taken in double and rounded to
// nearest, halves upward: 0.25 s at 22050 Hz is 5512.5, so 5513 samples.
size_t sampleCount(float seconds, int sampleRate) {
  if (!(seconds > 0.f) || sampleRate <= 0) return 0;
  return static_cast<size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

// phase in cycles, 0..1
float wave(Waveform w, float phase) {
  switch (w) {
    case Waveform::Sine:
      return std::sin(2.f * std::numbers::pi_v<float> * phase);
    case Waveform::Square:
      return phase < 0.5f ? 1.f : -1.f;
    case Waveform::Saw:
      return 2.f * phase - 1.f;
  }
  return 0.f;
}

// Linear fade in and out; short sounds get shorter fades so they keep a body.
void fadeEdges(std::span<float> s, int sampleRate) {
  // The quarter cap keeps the two ramps from overlapping: at 48000 Hz the fade is 240 samples, but
  // a 100-sample sound gets 25. Below 4 samples fade is 0 and the loop, with its division, never
  // runs.
  size_t fade = std::min(sampleCount(kFadeSeconds, sampleRate), s.size() / 4);
  for (size_t i = 0; i < fade; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(fade);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

template <Waveform W>
void oscillateAs(std::span<float> s, double f0, double f1, float volume, int sampleRate) {
  // Needs a non-empty s, which oscillate checks. f1 is approached but not reached: 100 to 200 Hz
  // over 4 samples plays 100, 125, 150, 175.
  const double step = (f1 - f0) / static_cast<double>(s.size());
  const double perSample = 1.0 / sampleRate;
  double phase = 0.0;
  double f = f0;
  for (float& out : s) {
    out = volume * wave(W, static_cast<float>(phase));
    phase += f * perSample;
    f += step;
    // Wrapping only past 1 keeps floor off the common path.
    if (phase >= 1.0) phase -= std::floor(phase);
  }
}

// Writes an oscillator gliding from f0 to f1 over s.
void oscillate(std::span<float> s, float f0, float f1, Waveform w, float volume, int sampleRate) {
  if (s.empty()) return;
  volume = std::clamp(volume, 0.f, 1.f);
  // Picking the waveform once per call makes it a compile-time constant inside the sample loop.
  switch (w) {
    case Waveform::Sine:
      oscillateAs<Waveform::Sine>(s, f0, f1, volume, sampleRate);
      break;
    case Waveform::Square:
      oscillateAs<Waveform::Square>(s, f0, f1, volume, sampleRate);
      break;
    case Waveform::Saw:
      oscillateAs<Waveform::Saw>(s, f0, f1, volume, sampleRate);
      break;
  }
  fadeEdges(s, sampleRate);
}

AudioClip blank(float seconds, int sampleRate) {
  AudioClip c;
  c.sampleRate = sampleRate;
  c.samples.assign(sampleCount(seconds, sampleRate), 0.f);
  return c;
}
}  // namespace

AudioClip synthTone(float frequencyHz, float seconds, Waveform w, float volume, int sampleRate) {
  return synthSweep(frequencyHz, frequencyHz, seconds, w, volume, sampleRate);
}

AudioClip synthSweep(float startHz, float endHz, float seconds, Waveform w, float volume,
                     int sampleRate) {
  AudioClip c = blank(seconds, sampleRate);
  oscillate(c.samples, startHz, endHz, w, volume, sampleRate);
  return c;
}

AudioClip synthNoiseBurst(float seconds, float decayPerSecond, std::uint32_t seed, float volume,
                          int sampleRate) {
  AudioClip c = blank(seconds, sampleRate);
  // xorshift32: tiny and identical on every platform, unlike std distributions.
  std::uint32_t x = seed != 0 ? seed : 0x9E3779B9u;
  float decay = std::exp(-decayPerSecond / static_cast<float>(sampleRate));
  float env = std::clamp(volume, 0.f, 1.f);
  for (float& s : c.samples) {
    // A zero state would stay zero through these shifts, hence the replacement for seed 0 above.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Maps the 32-bit state to -1..1; 0x80000000 gives 0.
    s = env * (static_cast<float>(x) * (2.f / 4294967296.f) - 1.f);
    env *= decay;
  }
  fadeEdges(c.samples, sampleRate);
  return c;
}

AudioClip synthLoop(std::span<const Note> notes, Waveform w, float volume, int sampleRate) {
  double total = 0.0;
  for (const Note& n : notes)
    total += std::max(0.f, n.seconds);
  AudioClip c = blank(static_cast<float>(total), sampleRate);
  // Note edges come from the running total so rounding never drifts the loop length.
  double start = 0.0;
  for (const Note& n : notes) {
    double end = start + std::max(0.f, n.seconds);
    // Three notes of 1.4 samples end at 1.4, 2.8 and 4.2, so at 1, 3 and 4; rounding each length
    // alone would total 3. The clip size is rounded from a float total, so the min keeps an edge
    // from passing the end.
    size_t a = std::min(c.samples.size(), static_cast<size_t>(std::lround(start * sampleRate)));
    size_t b = std::min(c.samples.size(), static_cast<size_t>(std::lround(end * sampleRate)));
    if (n.frequencyHz > 0.f && b > a) {
      oscillate(std::span<float>(c.samples).subspan(a, b - a), n.frequencyHz, n.frequencyHz, w,
                volume, sampleRate);
    }
    start = end;
  }
  return c;
}

float midiNoteHz(int midiNote) {
  return 440.f * std::pow(2.f, static_cast<float>(midiNote - 69) / 12.f);
}

// A negative atSeconds starts at 0; starting past the end leaves silence between. Each call
// clamps, so the order of calls matters: 0.8 + 0.8 - 0.5 ends at 0.5, while 0.8 - 0.5 + 0.8 ends
// at 1.
void mixInto(AudioClip& into, const AudioClip& add, float atSeconds, float gain) {
  ENGINE_ASSERT(into.sampleRate == add.sampleRate, "mixInto needs one sample rate");
  size_t offset = sampleCount(atSeconds, into.sampleRate);
  if (into.samples.size() < offset + add.samples.size()) {
    into.samples.resize(offset + add.samples.size(), 0.f);
  }
  for (size_t i = 0; i < add.samples.size(); ++i) {
    float& s = into.samples[offset + i];
    s = std::clamp(s + gain * add.samples[i], -1.f, 1.f);
  }
}

}  // namespace engine
