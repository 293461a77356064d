/*
 * Turns keyframes into joint rotations, blends such poses and composes them into model-space
 * matrices. Sampling finds the two keys around a time and interpolates between them, starting from
 * the rest pose so that untracked joints stay at rest. A weighted blend runs begin, add and finish
 * on one PoseBlend, whose running sums are cleared only by begin. The skeleton walks visit joints
 * once in index order, so a parent must come before its children.
 */
#include "engine/anim/pose.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

Quat nlerp(Quat a, Quat b, float t) {
  // A quaternion and its negation are the same rotation; flipping one when the dot product is
  // negative makes the blend take the shorter way round.
  if (glm::dot(a, b) < 0.f) b = -b;
  return glm::normalize(a * (1.f - t) + b * t);
}

// Where `seconds` falls among the keys: the two neighbouring keys and the fraction between them.
template <class Key>
void locate(const std::vector<Key>& keys, const AnimationClip& clip, float seconds, size_t& from,
            size_t& to, float& fraction) {
  from = to = 0;
  fraction = 0.f;
  if (keys.size() < 2) return;
  float t = seconds;
  if (clip.looping) {
    t = std::fmod(seconds, clip.length);
    if (t < 0.f) t += clip.length;
  }
  if (t <= keys.front().time && !clip.looping) return;
  // Finds the first key strictly later than t, so keys must be sorted by time; a time exactly on a
  // key starts from that key with fraction 0.
  const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float v, const Key& k) { return v < k.time; });
  if (next == keys.end() || next == keys.begin()) {
    // Past the last key (or before the first): a loop wraps round to the first, a clip holds.
    from = keys.size() - 1;
    if (!clip.looping) {
      to = from;
      return;
    }
    to = 0;
    // The gap runs from the last key over the loop's end to the first. With length 1 and keys at
    // 0.2 and 0.8 it is 0.4, and t = 0.1 is 0.3 into it, giving fraction 0.75.
    const float span = clip.length - keys[from].time + keys[0].time;
    float into = t >= keys[from].time ? t - keys[from].time : t + clip.length - keys[from].time;
    fraction = span > 0.f ? into / span : 0.f;
  } else {
    to = static_cast<size_t>(next - keys.begin());
    from = to - 1;
    const float span = keys[to].time - keys[from].time;
    fraction = span > 0.f ? (t - keys[from].time) / span : 0.f;
  }
  fraction = std::clamp(fraction, 0.f, 1.f);
  if (clip.easing == KeyEasing::Smooth) fraction = fraction * fraction * (3.f - 2.f * fraction);
}

}  // namespace

void SkeletonPose::reset(int joints) {
  rotations.assign(static_cast<size_t>(std::max(joints, 0)), identityQuat());
  rootOffset = Vec3(0.f);
}

void sampleClip(const AnimationClip& clip, int joints, float seconds, SkeletonPose& out) {
  out.reset(joints);
  size_t from = 0, to = 0;
  float f = 0.f;
  for (const JointTrack& track : clip.tracks) {
    if (track.joint < 0 || track.joint >= joints || track.keys.empty()) continue;
    locate(track.keys, clip, seconds, from, to, f);
    out.rotations[static_cast<size_t>(track.joint)] =
        nlerp(track.keys[from].rotation, track.keys[to].rotation, f);
  }
  if (!clip.rootOffset.empty()) {
    locate(clip.rootOffset, clip, seconds, from, to, f);
    out.rootOffset = glm::mix(clip.rootOffset[from].offset, clip.rootOffset[to].offset, f);
  }
}

void PoseBlend::begin(int joints) {
  sum_.assign(static_cast<size_t>(std::max(joints, 0)), glm::vec4(0.f));
  offset_ = Vec3(0.f);
  total_ = 0.f;
}

void PoseBlend::add(const SkeletonPose& pose, float weight) {
  // The negated test also rejects a NaN weight, which would spoil the sums.
  if (!(weight > 0.f)) return;
  const size_t n = std::min(sum_.size(), pose.rotations.size());
  for (size_t j = 0; j < n; ++j) {
    const Quat& q = pose.rotations[j];
    glm::vec4 v(q.x, q.y, q.z, q.w);
    // Keeps every rotation on the hemisphere of what has been summed so far.
    if (glm::dot(v, sum_[j]) < 0.f) v = -v;
    sum_[j] += v * weight;
  }
  offset_ += pose.rootOffset * weight;
  total_ += weight;
}

bool PoseBlend::finish(SkeletonPose& out) const {
  if (!(total_ > 0.f)) return false;
  out.rotations.resize(sum_.size());
  for (size_t j = 0; j < sum_.size(); ++j) {
    const glm::vec4& v = sum_[j];
    // Normalising removes the weight scale, so only the offset is divided by the total. A sum too
    // short to normalise becomes identity.
    const float len = glm::length(v);
    out.rotations[j] =
        len > 1e-8f ? Quat(v.w / len, v.x / len, v.y / len, v.z / len) : identityQuat();
  }
  out.rootOffset = offset_ / total_;
  return true;
}

void mixPoses(const SkeletonPose& a, const SkeletonPose& b, float t, SkeletonPose& out) {
  const size_t n = std::min(a.rotations.size(), b.rotations.size());
  out.rotations.resize(n);
  for (size_t j = 0; j < n; ++j)
    out.rotations[j] = nlerp(a.rotations[j], b.rotations[j], t);
  out.rootOffset = glm::mix(a.rootOffset, b.rootOffset, t);
}

std::vector<Vec3> restPositions(const Skeleton& skeleton) {
  std::vector<Vec3> rest(skeleton.joints.size());
  for (size_t j = 0; j < rest.size(); ++j) {
    const Joint& joint = skeleton.joints[j];
    rest[j] =
        joint.offset + (joint.parent >= 0 ? rest[static_cast<size_t>(joint.parent)] : Vec3(0.f));
  }
  return rest;
}

void poseMatrices(const Skeleton& skeleton, const SkeletonPose& pose, std::vector<Mat4>& skin,
                  std::vector<Mat4>* joints) {
  const size_t n = skeleton.joints.size();
  std::vector<Mat4> local;
  // Children read their parent's matrix back from this array, so it is filled even when the caller
  // wants no joint matrices. It must not be the same vector as skin.
  std::vector<Mat4>& global = joints ? *joints : local;
  global.resize(n);
  skin.resize(n);
  Vec3 restParent(0.f);
  std::vector<Vec3> rest(n);
  for (size_t j = 0; j < n; ++j) {
    const Joint& joint = skeleton.joints[j];
    const bool root = joint.parent < 0;
    restParent = root ? Vec3(0.f) : rest[static_cast<size_t>(joint.parent)];
    rest[j] = restParent + joint.offset;
    const Vec3 offset = root ? joint.offset + pose.rootOffset : joint.offset;
    const Quat r = j < pose.rotations.size() ? pose.rotations[j] : identityQuat();
    Mat4 m = glm::translate(Mat4(1.f), offset) * glm::mat4_cast(r);
    global[j] = root ? m : global[static_cast<size_t>(joint.parent)] * m;
    // Moves a rest point into the joint's own frame before the posed matrix applies; with identity
    // rotations and no root offset the result is identity.
    skin[j] = glm::translate(global[j], -rest[j]);
  }
}

}  // namespace engine
