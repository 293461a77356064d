// Turns an animator's motion weights into a pose of a rig, frame by frame. Gaits (clips with a
// stride) are timed by the ground the body covers rather than by the animator's clock, and weigh
// only as much as the body really moves, so planted feet never slide: a soldier whose blend says
// "walk" while it stands still stands. Cuts that no cross-fade covers (a direct play) are blended
// over from the last pose. Deterministic: the same inputs give the same pose, whether it is read
// every frame or only now and then.
#pragma once

#include <vector>

#include "engine/anim/animator_runtime.h"
#include "engine/anim/pose.h"
#include "engine/anim/rig.h"

namespace engine {

class PoseEvaluator {
 public:
  static constexpr float kCutBlendSeconds = 0.15f;

  // One frame: advances the clocks and notes what the frame's pose is made of. The pose itself is
  // only worked out when pose() asks for it, so a body nobody looks at costs little. `animator`
  // may be null: the rig's rest clip then plays on its own clock. `groundSpeed` is the body's
  // horizontal speed (units per second) and `dt` the frame's scaled seconds. The rig's clips must
  // stay alive until the next advance or pose().
  void advance(const Rig& rig, const AnimatorRuntime* animator, int layer, float dt,
               float groundSpeed);
  // The pose as of the last advance; empty before the first. Valid until the next advance.
  const SkeletonPose& pose();
  // advance(), then the pose into `out`.
  void evaluate(const Rig& rig, const AnimatorRuntime* animator, int layer, float dt,
                float groundSpeed, SkeletonPose& out);

  // Cycles the gaits have run through; whole numbers are the gait's start.
  double stridePhase() const { return stridePhase_; }

 private:
  // A clip at a time with its share of the frame's blend.
  struct Part {
    const AnimationClip* clip = nullptr;
    float seconds = 0.f;
    float weight = 0.f;
  };
  // The part of a frame's plan that moves the clocks: each motion's clip, the gaits' share.
  void planBlend(const Rig& rig, float groundSpeed, float dt);
  // The rest of it, needed only for the pose: the clips, times and weights in blend order.
  void planParts();

  std::vector<AnimatorRuntime::MotionSample> samples_;
  std::vector<const AnimationClip*> clips_;  // per sample; null where the rig has none
  const AnimationClip* rest_ = nullptr;
  float gaitWeight_ = 0.f, gaitShare_ = 0.f;
  // What the last advance's pose is made of, in blend order (planned when the pose is read).
  std::vector<Part> parts_;
  int joints_ = 0;
  bool cutMixing_ = false;
  float cutMix_ = 0.f;  // share of the new pose over cutFrom_
  bool stale_ = false;  // last_ is not yet the last advance's pose

  SkeletonPose scratch_, last_, cutFrom_;
  PoseBlend blend_;
  double stridePhase_ = 0.0;
  double ownClock_ = 0.0;
  float cutElapsed_ = kCutBlendSeconds;
  unsigned cuts_ = 0;
  bool started_ = false;
};

}  // namespace engine
