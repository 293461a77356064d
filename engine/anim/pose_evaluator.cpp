#include "engine/anim/pose_evaluator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clipSeconds(const AnimationClip& clip, double normalized) {
  double n = normalized;
  if (clip.looping) {
    n -= std::floor(n);
  } else {
    n = std::clamp(n, 0.0, 1.0);
  }
  return static_cast<float>(n) * clip.length;
}

}  // namespace

void PoseEvaluator::advance(const Rig& rig, const AnimatorRuntime* animator, int layer, float dt,
                            float groundSpeed) {
  const bool layered = animator && layer >= 0 && layer < animator->layerCount();
  if (layered) {
    const unsigned cuts = animator->cutCount(layer);
    if (started_ && cuts != cuts_) {
      // The blend starts from the pose the body showed last frame, read or not; it is made of
      // last frame's samples, so it is worked out before they are replaced.
      cutFrom_ = pose();
      cutElapsed_ = 0.f;
    }
    cuts_ = cuts;
  }
  samples_.clear();
  if (layered) animator->motionSamples(layer, samples_);
  ownClock_ += dt;
  planBlend(rig, groundSpeed, dt);
  cutMixing_ = cutElapsed_ < kCutBlendSeconds;
  if (cutMixing_) {
    cutElapsed_ += dt;
    const float t = std::clamp(cutElapsed_ / kCutBlendSeconds, 0.f, 1.f);
    cutMix_ = t * t * (3.f - 2.f * t);
  }
  stale_ = true;
  started_ = true;
}

const SkeletonPose& PoseEvaluator::pose() {
  if (!stale_) return last_;
  stale_ = false;
  planParts();
  blend_.begin(joints_);
  for (const Part& p : parts_) {
    sampleClip(*p.clip, joints_, p.seconds, scratch_);
    blend_.add(scratch_, p.weight);
  }
  if (!blend_.finish(last_)) last_.reset(joints_);
  if (cutMixing_) {
    mixPoses(cutFrom_, last_, cutMix_, scratch_);
    last_ = scratch_;
  }
  return last_;
}

void PoseEvaluator::evaluate(const Rig& rig, const AnimatorRuntime* animator, int layer, float dt,
                             float groundSpeed, SkeletonPose& out) {
  advance(rig, animator, layer, dt, groundSpeed);
  out = pose();
}

void PoseEvaluator::planBlend(const Rig& rig, float groundSpeed, float dt) {
  joints_ = rig.skeleton.size();
  rest_ = rig.find(rig.restClip);
  // Each motion's clip, found once: the rig finds clips by name.
  clips_.clear();
  for (const auto& s : samples_)
    clips_.push_back(rig.find(s.motion));
  // The gaits' share of the blend, their mean speed and their mean stride.
  float gaitWeight = 0.f, gaitSpeed = 0.f, gaitStride = 0.f;
  for (size_t i = 0; i < samples_.size(); ++i) {
    const auto& s = samples_[i];
    const AnimationClip* c = clips_[i];
    if (!c || !(c->stride > 0.f)) continue;
    gaitWeight += s.weight;
    gaitSpeed += s.weight * c->groundSpeed();
    gaitStride += s.weight * c->stride;
  }
  // However the blend weighs the gaits, the body's real speed says how far the legs swing.
  float gaitShare = 0.f;
  if (gaitWeight > 0.f) {
    gaitSpeed /= gaitWeight;
    gaitStride /= gaitWeight;
    gaitShare = std::clamp(groundSpeed / gaitSpeed, 0.f, 1.f);
    // Below the gait's own speed the stride shrinks and the cadence holds; above it the cadence
    // rises. Either way one cycle covers the ground the planted foot travels back.
    stridePhase_ += static_cast<double>(std::max(groundSpeed, gaitSpeed) / gaitStride * dt);
  }
  gaitWeight_ = gaitWeight;
  gaitShare_ = gaitShare;
}

void PoseEvaluator::planParts() {
  parts_.clear();
  const float gaitWeight = gaitWeight_, gaitShare = gaitShare_;
  const AnimationClip* rest = rest_;
  float restWeight = 0.f, otherWeight = 0.f;
  for (size_t i = 0; i < samples_.size(); ++i) {
    const auto& s = samples_[i];
    const AnimationClip* c = clips_[i];
    if (!c)
      restWeight += s.weight;
    else if (!(c->stride > 0.f))
      otherWeight += s.weight;
  }
  // What the gaits give up goes to the motions in place, or to rest when there are none.
  const float inPlace = 1.f - gaitShare;
  const float inPlaceTotal = restWeight + otherWeight;
  const float inPlaceScale = inPlaceTotal > 0.f ? inPlace / inPlaceTotal : 0.f;
  if (inPlaceTotal <= 0.f)
    restWeight = inPlace;
  else
    restWeight *= inPlaceScale;

  for (size_t i = 0; i < samples_.size(); ++i) {
    const auto& s = samples_[i];
    const AnimationClip* c = clips_[i];
    if (!c) continue;
    float w = 0.f;
    float seconds = 0.f;
    if (c->stride > 0.f) {
      w = gaitWeight > 0.f ? s.weight / gaitWeight * gaitShare : 0.f;
      seconds = clipSeconds(*c, stridePhase_);
    } else {
      w = s.weight * inPlaceScale;
      seconds = clipSeconds(*c, s.normalizedTime);
    }
    if (!(w > 0.f)) continue;
    parts_.push_back({c, seconds, w});
  }
  if (rest && restWeight > 0.f)
    parts_.push_back({rest, clipSeconds(*rest, ownClock_ / rest->length), restWeight});
}

}  // namespace engine
