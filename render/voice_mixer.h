// Sums the sounds the engine started into a stereo output buffer: per source one main voice
// (play replaces it, stop ends it) plus overlapping one-shots that play out. Each source can be
// placed (a distance gain and a left/right pan); the master bus keeps headroom and ends in a
// peak limiter, so a pile of shots never clips. Clips at another rate than the output's are
// resampled with linear interpolation. Samples are shared, never copied per play. Not
// thread-safe: the audio backend guards it with a lock.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace render {

using SampleData = std::shared_ptr<const std::vector<float>>;

// Where a source sits for the listener: gain 0..1, pan -1 (left) .. 1 (right).
struct SourcePlacement {
  float gain = 1.f;
  float pan = 0.f;
};

class VoiceMixer {
 public:
  static constexpr int kChannels = 2;
  // The limiter's ceiling, about -1 dBFS: no output sample goes above it.
  static constexpr float kCeiling = 0.89f;
  // The bus gain before the limiter, so a few sounds together still pass untouched.
  static constexpr float kHeadroom = 0.8f;

  explicit VoiceMixer(int outputRate);

  void play(std::string_view source, SampleData samples, int sampleRate, bool loop, float volume);
  void oneShot(std::string_view source, SampleData samples, int sampleRate, float volume);
  void stop(std::string_view source);
  void setVolume(std::string_view source, float volume);
  void setMasterVolume(float volume) { master_ = volume; }
  // Replaces every placement; sources not named play centred at full level.
  void setPlacements(std::unordered_map<std::string, SourcePlacement> placements);

  // Overwrites `out` with the next `frames` stereo frames (2 * frames floats, left first).
  void mix(float* out, int frames);
  int voiceCount() const;
  // The limiter's gain now: 1 while nothing is loud enough to need it.
  float limiterGain() const { return limiterGain_; }

 private:
  struct Voice {
    SampleData samples;
    double position = 0.0;  // in source samples
    double step = 1.0;      // source samples per output sample
    float volume = 1.f;
    bool loop = false;
  };
  struct Source {
    bool hasMain = false;
    Voice main;
    std::vector<Voice> oneShots;
  };
  Voice makeVoice(SampleData samples, int sampleRate, bool loop, float volume) const;
  // Adds the voice into the stereo buffer; false once it has ended.
  static bool render(Voice& v, float* out, int frames, float left, float right);

  int outputRate_;
  float master_ = 1.f;
  float limiterGain_ = 1.f;
  float release_ = 0.f;  // per-sample step of the limiter's recovery
  std::unordered_map<std::string, Source> sources_;
  std::unordered_map<std::string, SourcePlacement> placements_;
};

}  // namespace render
