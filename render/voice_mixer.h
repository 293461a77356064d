// Sums the sounds the engine started into an output buffer: per source one main voice (play
// replaces it, stop ends it) plus overlapping one-shots that play out. Samples are shared, never
// copied per play. Not thread-safe: the audio backend guards it with a lock.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace render {

using SampleData = std::shared_ptr<const std::vector<float>>;

class VoiceMixer {
 public:
  explicit VoiceMixer(int outputRate) : outputRate_(outputRate) {}

  void play(std::string_view source, SampleData samples, int sampleRate, bool loop, float volume);
  void oneShot(std::string_view source, SampleData samples, int sampleRate, float volume);
  void stop(std::string_view source);
  void setVolume(std::string_view source, float volume);
  void setMasterVolume(float volume) { master_ = volume; }

  // Overwrites `out` with the next `frames` mono samples, clamped to -1..1.
  void mix(float* out, int frames);
  int voiceCount() const;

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
  // Adds the voice into out; false once it has ended.
  static bool render(Voice& v, float* out, int frames, float gain);

  int outputRate_;
  float master_ = 1.f;
  std::unordered_map<std::string, Source> sources_;
};

}  // namespace render
