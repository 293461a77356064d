// A pose of a skeleton (a rotation per joint and the root's offset), sampling of clips into it,
// weighted blending of poses, and the joints' model-space matrices for drawing.
#pragma once

#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/skeleton.h"
#include "engine/core/math.h"

namespace engine {

struct SkeletonPose {
  std::vector<Quat> rotations;  // one per joint, local to its parent
  Vec3 rootOffset{0.f};

  // The rest pose of a skeleton with `joints` joints.
  void reset(int joints);
};

// The clip at `seconds` into `out` (sized to `joints`): wrapped when looping, else held at its
// ends.
void sampleClip(const AnimationClip& clip, int joints, float seconds, SkeletonPose& out);

// Accumulates weighted poses: add() each with its weight (> 0), then finish() into a pose whose
// rotations are the normalised weighted sum (each kept on the same hemisphere as the first).
class PoseBlend {
 public:
  void begin(int joints);
  void add(const SkeletonPose& pose, float weight);
  // False when nothing was added; `out` is then left alone.
  bool finish(SkeletonPose& out) const;

 private:
  std::vector<glm::vec4> sum_;
  Vec3 offset_{0.f};
  float total_ = 0.f;
};

// Blends two poses: t = 0 gives a, 1 gives b.
void mixPoses(const SkeletonPose& a, const SkeletonPose& b, float t, SkeletonPose& out);

// For each joint, the transform from its rest placement to its posed placement, in model space
// (skin[j] * restPoint = posedPoint), and each joint's posed model-space matrix.
void poseMatrices(const Skeleton& skeleton, const SkeletonPose& pose, std::vector<Mat4>& skin,
                  std::vector<Mat4>* joints = nullptr);

// Each joint's model-space rest position.
std::vector<Vec3> restPositions(const Skeleton& skeleton);

}  // namespace engine
