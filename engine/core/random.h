// Seeded random source; the same seed gives the same sequence on every machine.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0) { seed_(seed); }
  void reseed(uint64_t seed) { seed_(seed); }
  uint64_t next();
  // Whole number in [min, maxExclusive); min when the range is empty.
  int range(int min, int maxExclusive);
  // Float in [min, max], both ends included.
  float range(float min, float max);
  // Value in [0, 1], both ends included.
  float value();
  // Uniform point inside the unit sphere.
  Vec3 insideUnitSphere();
  // Its whole state folded into one number: two sources give the same numbers from here on only
  // when these agree (a replay checks it).
  uint64_t fingerprint() const { return s_[0] ^ (s_[1] << 1) ^ (s_[2] << 2) ^ (s_[3] << 3); }

 private:
  void seed_(uint64_t seed);
  uint64_t s_[4]{};
};

// The current engine's random source.
namespace Random {
int range(int min, int maxExclusive);
float range(float min, float max);
float value();
Vec3 insideUnitSphere();
}  // namespace Random

}  // namespace engine
