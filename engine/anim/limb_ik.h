// Two-bone reach for authoring poses (a leg to its foot, an arm to its hand), in model space.
// Both bones point along -y at rest and bend about their +x hinge, as the skeleton's limbs do.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct LimbSolution {
  Quat upper{1.f, 0.f, 0.f, 0.f};  // model-space rotations of the two bones
  Quat lower{1.f, 0.f, 0.f, 0.f};
  Vec3 middle{0.f};  // the knee or elbow
};

// The limb from `root` reaches for `target` (held to just short of full length), its middle joint
// bending towards `pole`; `hinge` picks which way round the hinge axis points (kRight for a rest
// pose without twist).
LimbSolution solveTwoBone(Vec3 root, Vec3 target, float upper, float lower, Vec3 pole,
                          Vec3 hinge = kRight);

}  // namespace engine
