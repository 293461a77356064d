// Weights of a 1-D blend tree for a parameter value: at most two neighbouring motions share the
// weight linearly; values outside the thresholds give the end motion full weight.
#pragma once

#include <span>

#include "engine/anim/animator_definition.h"

namespace engine {

// Writes one weight per motion (in the tree's order) into `out`, which must hold
// tree.motions.size() values. Weights sum to 1 unless the tree has no motions.
void blendTreeWeights(const BlendTree1D& tree, float value, std::span<float> out);

}  // namespace engine
