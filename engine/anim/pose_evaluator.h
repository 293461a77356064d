// Turns an animator's motion weights into a pose of a rig, frame by frame. Gaits (clips with a
// stride) are timed by the ground the body covers rather than by the animator's clock, and weigh
// only as much as the body really moves, so planted feet never slide: a soldier whose blend says
// "walk" while it stands still stands. Cuts that no cross-fade covers (a direct play) are blended
// over from the last pose. Deterministic: the same inputs give the same pose.
#pragma once

#include <vector>

#include "engine/anim/animator_runtime.h"
#include "engine/anim/pose.h"
#include "engine/anim/rig.h"

namespace engine {

class PoseEvaluator {
 public:
  static constexpr float kCutBlendSeconds = 0.15f;

  // `animator` may be null: the rig's rest clip then plays on its own clock. `groundSpeed` is the
  // body's horizontal speed (units per second) and `dt` the frame's scaled seconds.
  void evaluate(const Rig& rig, const AnimatorRuntime* animator, int layer, float dt,
                float groundSpeed, SkeletonPose& out);

  // Cycles the gaits have run through; whole numbers are the gait's start.
  double stridePhase() const { return stridePhase_; }

 private:
  void blendSamples(const Rig& rig, float groundSpeed, float dt, SkeletonPose& out);

  std::vector<AnimatorRuntime::MotionSample> samples_;
  SkeletonPose scratch_, last_, cutFrom_;
  PoseBlend blend_;
  double stridePhase_ = 0.0;
  double ownClock_ = 0.0;
  float cutElapsed_ = kCutBlendSeconds;
  unsigned cuts_ = 0;
  bool started_ = false;
};

}  // namespace engine
