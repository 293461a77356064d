/*
 * Judges generated sound by measuring its samples: length, peak, range, edge values, and upward
 * zero crossings as a measure of pitch. Small helpers take these measurements from a clip, and the
 * tests apply them to tones, sweeps, noise, note loops, mixes and the built-in clip library. Exact
 * sample comparison is kept for repeatability, where the same input has to give the same clip.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/internal/builtin_clips.h"
#include "tests/engine/assert_catcher.h"

namespace engine {
namespace {

// Takes absolute values, so a negative swing counts as much as a positive one; an empty clip gives
// 0.
float peak(const AudioClip& c) {
  float p = 0.f;
  for (float s : c.samples)
    p = std::max(p, std::fabs(s));
  return p;
}

// An empty clip passes, so this says nothing about whether there is any sound; tests pair it with
// a peak or length check.
bool inRange(const AudioClip& c) {
  return std::all_of(c.samples.begin(), c.samples.end(),
                     [](float s) { return std::isfinite(s) && s >= -1.f && s <= 1.f; });
}

// Sign changes from negative to non-negative between samples a and b.
int upCrossings(const AudioClip& c, size_t a, size_t b) {
  // A plain wave crosses upwards once per cycle, so the count over one second is about its
  // frequency in Hz.
  int n = 0;
  for (size_t i = a + 1; i < b; ++i)
    n += (c.samples[i - 1] < 0.f && c.samples[i] >= 0.f) ? 1 : 0;
  return n;
}

TEST(Synth, ClipsHaveTheirLengthAndAreAudibleInRangeAndFadeAtTheEdges) {
  // A frequency of 0 is a rest. The three lengths add up to the 0.6 s expected of the loop.
  const Note tune[] = {{440.f, 0.1f}, {0.f, 0.2f}, {660.f, 0.3f}};
  struct Case {
    std::string what;
    std::function<AudioClip()> make;
    float seconds;
  };
  // The saw asks for a level of 2, above full scale, to show that the samples still stay within -1
  // to 1. The last case uses another sample rate.
  const std::vector<Case> cases = {
      {"sine", [] { return synthTone(440.f, 0.5f, Waveform::Sine, 0.8f); }, 0.5f},
      {"square", [] { return synthTone(300.f, 0.25f, Waveform::Square, 1.f); }, 0.25f},
      {"saw", [] { return synthTone(200.f, 0.2f, Waveform::Saw, 2.f); }, 0.2f},
      {"sweep", [] { return synthSweep(800.f, 100.f, 0.3f, Waveform::Square, 0.6f); }, 0.3f},
      {"noise", [] { return synthNoiseBurst(0.4f, 5.f, 7, 0.9f); }, 0.4f},
      {"loop", [&] { return synthLoop(tune); }, 0.6f},
      {"11k", [] { return synthTone(440.f, 1.f, Waveform::Sine, 0.5f, 11025); }, 1.f},
  };
  for (const Case& c : cases) {
    AudioClip clip = c.make();
    SCOPED_TRACE(c.what);
    // Uses the clip's own rate, so the 11025 Hz case expects 11025 samples for its second.
    // Rounding absorbs the small error of a float length times the rate.
    size_t expected = static_cast<size_t>(std::lround(c.seconds * clip.sampleRate));
    EXPECT_EQ(clip.samples.size(), expected);
    EXPECT_NEAR(clip.lengthSeconds(), c.seconds, 1e-4f);
    EXPECT_TRUE(inRange(clip));
    EXPECT_GT(peak(clip), 0.2f);
    // A clip that began or ended away from zero would click.
    EXPECT_LT(std::fabs(clip.samples.front()), 0.02f);
    EXPECT_LT(std::fabs(clip.samples.back()), 0.02f);
  }
}

TEST(Synth, PitchFollowsFrequencyAndSweep) {
  AudioClip tone = synthTone(440.f, 1.f);
  EXPECT_NEAR(upCrossings(tone, 0, tone.samples.size()), 440, 2);

  AudioClip sweep = synthSweep(1000.f, 200.f, 1.f, Waveform::Saw);
  // The sweep falls 800 Hz in a second, so 80 Hz in each tenth: the first averages 960 Hz, giving
  // 96 crossings in 0.1 s, and the last 240 Hz, giving 24.
  size_t tenth = sweep.samples.size() / 10;
  int early = upCrossings(sweep, 0, tenth);
  int late = upCrossings(sweep, 9 * tenth, 10 * tenth);
  EXPECT_NEAR(early, 96, 3);  // mean of 1000..920 Hz over 0.1 s
  EXPECT_NEAR(late, 24, 3);   // mean of 280..200 Hz
}

TEST(Synth, NoiseIsSeeded) {
  AudioClip a = synthNoiseBurst(0.2f, 3.f, 42);
  AudioClip b = synthNoiseBurst(0.2f, 3.f, 42);
  AudioClip c = synthNoiseBurst(0.2f, 3.f, 43);
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_NE(a.samples, c.samples);
  // The decay takes the tail well below the head.
  AudioClip d = synthNoiseBurst(1.f, 10.f, 1, 1.f);
  // The head window starts at sample 200, past the fade at the clip's edge; the tail window is the
  // last 2200 samples.
  float head = 0.f, tail = 0.f;
  for (size_t i = 200; i < 2200; ++i)
    head = std::max(head, std::fabs(d.samples[i]));
  for (size_t i = d.samples.size() - 2200; i < d.samples.size(); ++i) {
    tail = std::max(tail, std::fabs(d.samples[i]));
  }
  EXPECT_GT(head, 0.8f);
  EXPECT_LT(tail, 0.001f);
}

TEST(Synth, LoopRestsAreSilentAndNotesSound) {
  const Note tune[] = {{440.f, 0.1f}, {0.f, 0.2f}, {660.f, 0.3f}};
  AudioClip loop = synthLoop(tune, Waveform::Square, 0.5f);
  // Copies the part between two times in seconds, so peak() can be used on it.
  auto slice = [&](float from, float to) {
    AudioClip part;
    part.samples.assign(loop.samples.begin() + std::lround(from * loop.sampleRate),
                        loop.samples.begin() + std::lround(to * loop.sampleRate));
    return part;
  };
  // The note windows keep clear of the notes' faded edges. The rest runs from 0.1 to 0.3 s and is
  // checked over its whole length, so neither neighbour may spill into it.
  EXPECT_GT(peak(slice(0.02f, 0.08f)), 0.45f);
  EXPECT_EQ(peak(slice(0.1f, 0.3f)), 0.f);
  EXPECT_GT(peak(slice(0.35f, 0.55f)), 0.45f);
}

TEST(Synth, MixIntoGrowsAndClamps) {
  AudioClip into = synthTone(200.f, 0.1f, Waveform::Square, 1.f);
  AudioClip add = synthTone(200.f, 0.1f, Waveform::Square, 1.f);
  // Starting 0.05 s in, the added 0.1 s ends at 0.15 s, so the target has to grow. Where the two
  // overlap, full-level waves add up beyond 1 and have to be held there.
  mixInto(into, add, 0.05f);
  EXPECT_NEAR(into.lengthSeconds(), 0.15f, 1e-4f);
  EXPECT_TRUE(inRange(into));
  EXPECT_FLOAT_EQ(peak(into), 1.f);
  // Note 69 is the A at 440 Hz; note 60 lies nine semitones lower, 440 * 2^(-9/12), about 261.63
  // Hz.
  EXPECT_FLOAT_EQ(midiNoteHz(69), 440.f);
  EXPECT_NEAR(midiNoteHz(60), 261.63f, 0.01f);
}

TEST(BuiltinClips, EveryStandardSoundIsThereAudibleAndRepeatable) {
  ClipLibrary lib = builtinClips();
  ClipLibrary again = builtinClips();
  // The lookups below find missing clips; comparing the counts also finds one that is not in the
  // list of names.
  EXPECT_EQ(lib.size(), builtinClipNames().size());
  for (std::string_view name : builtinClipNames()) {
    SCOPED_TRACE(std::string(name));
    auto clip = lib.find(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, name);
    EXPECT_EQ(clip->sampleRate, kDefaultSampleRate);
    EXPECT_GT(clip->lengthSeconds(), 0.02f);
    EXPECT_LE(clip->lengthSeconds(), 3.f);  // kept short so start-up stays cheap
    EXPECT_TRUE(inRange(*clip));
    EXPECT_GT(peak(*clip), 0.1f);
    EXPECT_EQ(clip->samples, again.find(name)->samples);
  }
  for (const char* looped : {"music_menu", "music_ingame", "helicopter"}) {
    EXPECT_GE(lib.find(looped)->lengthSeconds(), 0.5f) << looped;
  }
  EXPECT_FALSE(lib.find("trumpet"));
}

TEST(Synth, MixingClipsOfTwoSampleRatesIsRefused) {
  AudioClip into{"into", 44100, std::vector<float>(100)};
  const AudioClip add{"add", 22050, std::vector<float>(10, 0.5f)};
  // The catcher turns the failed assertion into an exception, which leaves mixInto at the check.
  // The unchanged target below shows that the check comes before any mixing.
  EXPECT_EQ(test::failedAssert([&] { mixInto(into, add); }), "mixInto needs one sample rate");
  EXPECT_EQ(into.samples, std::vector<float>(100)) << "nothing mixed";
}

}  // namespace
}  // namespace engine
