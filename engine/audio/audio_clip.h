// A sound held in memory: mono float samples in -1..1 at a fixed sample rate.
#pragma once

#include <string>
#include <vector>

namespace engine {

inline constexpr int kDefaultSampleRate = 22050;

struct AudioClip {
  std::string name;
  int sampleRate = kDefaultSampleRate;
  std::vector<float> samples;

  // Seconds; 0 for an empty clip or a non-positive rate.
  float lengthSeconds() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                          : 0.f;
  }
};

}  // namespace engine
