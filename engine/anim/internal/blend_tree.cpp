/*
 * Spreads a weight of 1 over a blend tree's motions by finding the pair of thresholds around the
 * value, which relies on the thresholds being in ascending order.
 */
#include "engine/anim/internal/blend_tree.h"
#include "engine/core/assert.h"

#include <algorithm>

namespace engine {

void blendTreeWeights(const BlendTree1D& tree, float value, std::span<float> out) {
  const auto& motions = tree.motions;
  ENGINE_ASSERT(out.size() >= motions.size(), "one weight slot per motion");
  std::fill(out.begin(), out.end(), 0.f);
  if (motions.empty()) return;
  if (value <= motions.front().threshold) {
    out[0] = 1.f;
    return;
  }
  if (value >= motions.back().threshold) {
    out[motions.size() - 1] = 1.f;
    return;
  }
  for (size_t i = 0; i + 1 < motions.size(); ++i) {
    float lo = motions[i].threshold;
    float hi = motions[i + 1].threshold;
    if (value < lo || value > hi) continue;
    // Equal thresholds would divide by zero; the later motion wins them.
    float t = hi > lo ? (value - lo) / (hi - lo) : 1.f;
    // For thresholds 0, 2 and 6, a value of 3 gives t = 0.25 and weights 0, 0.75 and 0.25.
    out[i] = 1.f - t;
    out[i + 1] = t;
    return;
  }
}

}  // namespace engine
