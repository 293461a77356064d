#include "engine/anim/limb_ik.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vec3 safeNormalize(Vec3 v, Vec3 fallback) {
  const float len = glm::length(v);
  return len > 1e-6f ? v / len : fallback;
}

// The rotation whose +y points along -bone and whose +x is the hinge.
Quat boneFrame(Vec3 bone, Vec3 hinge) {
  const Vec3 y = -bone;
  const Vec3 z = glm::cross(hinge, y);
  return glm::normalize(glm::quat_cast(glm::mat3(hinge, y, z)));
}

}  // namespace

LimbSolution solveTwoBone(Vec3 root, Vec3 target, float upper, float lower, Vec3 pole, Vec3 hinge) {
  LimbSolution s;
  const Vec3 toTarget = target - root;
  const Vec3 dir = safeNormalize(toTarget, -kUp);
  const float reach =
      std::clamp(glm::length(toTarget), std::fabs(upper - lower) + 1e-4f, (upper + lower) * 0.999f);
  // Law of cosines: the angle at the root between the target and the upper bone.
  const float cosA = std::clamp(
      (upper * upper + reach * reach - lower * lower) / (2.f * upper * reach), -1.f, 1.f);
  const float sinA = std::sqrt(1.f - cosA * cosA);
  Vec3 bendTo = pole - dir * glm::dot(pole, dir);
  bendTo = safeNormalize(bendTo, std::fabs(dir.z) < 0.9f ? kForward : kUp);
  const Vec3 upperDir = dir * cosA + bendTo * sinA;
  s.middle = root + upperDir * upper;
  const Vec3 lowerDir = safeNormalize(root + dir * reach - s.middle, dir);
  // Both bones share the hinge, perpendicular to the plane they bend in.
  Vec3 axis = safeNormalize(glm::cross(dir, bendTo), kRight);
  if (glm::dot(axis, hinge) < 0.f) axis = -axis;
  s.upper = boneFrame(upperDir, axis);
  s.lower = boneFrame(lowerDir, axis);
  return s;
}

}  // namespace engine
