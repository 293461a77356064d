#include "engine/nav/internal/shortcuts/remaining_bound.h"

#include <cmath>

namespace engine {

namespace {
// Each length is within a few units of float rounding of the true one, and a sum of n lengths
// loses at most n units: 1e-3 covers chains of thousands of pieces, the crowd's have at most 258.
constexpr float kMargin = 1e-3f;
// Below this, squares of the pieces could fall into float's denormals and lose their share.
constexpr float kSmallest = 1e-3f;
}  // namespace

bool chainAtLeast(const float* from, const float* to, float d) {
  if (!(d >= kSmallest)) return false;
  const float dx = to[0] - from[0], dy = to[1] - from[1], dz = to[2] - from[2];
  const float straight = std::sqrt(dx * dx + dy * dy + dz * dz);
  return straight >= d * (1.f + kMargin);
}

}  // namespace engine
