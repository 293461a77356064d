/*
 * Turns a body description into joint rotations for the soldier's skeleton. The trunk is solved
 * first, from hips to spine to chest, because each limb hangs from a frame that must already be
 * placed in model space. Limbs then either copy their given angles or go through two-bone IK,
 * whose model-space results are converted back to parent-relative rotations. A rifle grip replaces
 * both arm descriptions before the arms are solved.
 */
#include "game/figures/body_pose.h"

#include "engine/anim/limb_ik.h"

namespace game {

namespace {

using engine::Quat;
using engine::Vec3;

// Metres between joints, used both for the rest skeleton and for the IK; if the two differed,
// hands and feet would miss their targets. At rest the ankle sits at 0.95 - 0.05 - 0.42 - 0.41 =
// 0.07 above the origin.
constexpr float kUpperArm = 0.30f, kForearm = 0.28f;
constexpr float kThigh = 0.42f, kShin = 0.41f;

Quat euler(Vec3 degrees) {
  return engine::eulerToQuat(degrees);
}

// Model-space placement of a joint: rotation and position.
struct Frame {
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  Vec3 position{0.f};
  Frame child(Vec3 offset, Quat local) const {
    // The offset turns with the parent only; the joint's own rotation moves its children, not
    // itself.
    return {rotation * local, position + rotation * offset};
  }
};

// Writes three consecutive joints starting at upperJoint, so the enum must keep each limb's upper,
// lower and end joints adjacent.
void setLimb(engine::SkeletonPose& pose, const Frame& parent, Vec3 rootOffset, const LimbSpec& want,
             int upperJoint, float upperLen, float lowerLen, Vec3 hinge) {
  const auto u = static_cast<size_t>(upperJoint);
  if (!want.reach) {
    pose.rotations[u] = euler(want.upper);
    pose.rotations[u + 1] = euler(want.lower);
    pose.rotations[u + 2] = euler(want.end);
    return;
  }
  const Vec3 root = parent.position + parent.rotation * rootOffset;
  const engine::LimbSolution s =
      engine::solveTwoBone(root, want.target, upperLen, lowerLen, want.pole, hinge);
  // The solver's rotations are in model space while the pose stores local ones, so each is
  // multiplied by the inverse of the joint above it.
  pose.rotations[u] = glm::inverse(parent.rotation) * s.upper;
  pose.rotations[u + 1] = glm::inverse(s.upper) * s.lower;
  pose.rotations[u + 2] = glm::inverse(s.lower) * euler(want.endModel);
}

}  // namespace

const engine::Skeleton& soldierSkeleton() {
  static const engine::Skeleton skeleton = [] {
    engine::Skeleton s;
    // Joints must be added in SoldierJoint order, since parents and pose rotations are indexed by
    // that enum.
    auto add = [&](const char* name, int parent, Vec3 offset) {
      s.joints.push_back({name, parent, offset});
    };
    add("Hips", -1, {0.f, 0.95f, 0.f});
    add("Spine", kHips, {0.f, 0.12f, 0.f});
    add("Chest", kSpine, {0.f, 0.22f, 0.f});
    add("Head", kChest, {0.f, 0.22f, 0.f});
    add("UpperArm.L", kChest, {-0.2f, 0.17f, 0.f});
    add("Forearm.L", kUpperArmL, {0.f, -kUpperArm, 0.f});
    add("Hand.L", kForearmL, {0.f, -kForearm, 0.f});
    add("UpperArm.R", kChest, {0.2f, 0.17f, 0.f});
    add("Forearm.R", kUpperArmR, {0.f, -kUpperArm, 0.f});
    add("Hand.R", kForearmR, {0.f, -kForearm, 0.f});
    add("Thigh.L", kHips, {-0.1f, -0.05f, 0.f});
    add("Shin.L", kThighL, {0.f, -kThigh, 0.f});
    add("Foot.L", kShinL, {0.f, -kShin, 0.f});
    add("Thigh.R", kHips, {0.1f, -0.05f, 0.f});
    add("Shin.R", kThighR, {0.f, -kThigh, 0.f});
    add("Foot.R", kShinR, {0.f, -kShin, 0.f});
    return s;
  }();
  return skeleton;
}

engine::SkeletonPose solve(const BodySpec& want) {
  const auto& joints = soldierSkeleton().joints;
  engine::SkeletonPose pose;
  pose.reset(kSoldierJointCount);
  pose.rootOffset = want.root;
  pose.rotations[kHips] = euler(want.hips);
  pose.rotations[kSpine] = euler(want.spine);
  pose.rotations[kChest] = euler(want.chest);
  // The root offset goes into this frame as well as the pose, so that limb targets stay fixed in
  // model space while the hips move.
  const Frame hips{pose.rotations[kHips], joints[kHips].offset + want.root};
  const Frame spine = hips.child(joints[kSpine].offset, pose.rotations[kSpine]);
  const Frame chest = spine.child(joints[kChest].offset, pose.rotations[kChest]);
  // Cancels the trunk's rotation: with a head angle of zero the soldier looks straight ahead
  // however far the chest leans.
  pose.rotations[kHead] = glm::inverse(chest.rotation) * euler(want.head);

  setLimb(pose, hips, joints[kThighL].offset, want.legL, kThighL, kThigh, kShin, engine::kRight);
  setLimb(pose, hips, joints[kThighR].offset, want.legR, kThighR, kThigh, kShin, engine::kRight);
  LimbSpec armL = want.armL, armR = want.armR;
  if (want.grip) {
    const Quat rifle = euler(want.barrel);
    armR.reach = armL.reach = true;
    armR.target = *want.grip;
    // The foregrip offset turns with the rifle. With a zero barrel angle the left hand goes 0.2
    // ahead of the right and 0.02 below it.
    armL.target = *want.grip + rifle * kRifleForegrip;
    // Elbows out and down, behind the hands.
    armR.pole = chest.rotation * Vec3(1.f, -0.6f, -0.4f);
    armL.pole = chest.rotation * Vec3(-1.f, -0.8f, -0.2f);
    armR.endModel = want.barrel;
    armL.endModel = want.barrel + Vec3(0.f, 0.f, 60.f);
  }
  setLimb(pose, chest, joints[kUpperArmL].offset, armL, kUpperArmL, kUpperArm, kForearm,
          engine::kRight);
  setLimb(pose, chest, joints[kUpperArmR].offset, armR, kUpperArmR, kUpperArm, kForearm,
          engine::kRight);
  return pose;
}

}  // namespace game
