// Poses of the humanoid soldier described the way an animator thinks of them: where the hips
// sit, how the trunk and head turn, where each foot and hand goes (or how each limb is bent), and
// where the rifle is held; solve() reaches the limbs there and gives the skeleton's joint
// rotations. Used to author the soldier's clips.
#pragma once

#include <optional>

#include "engine/anim/pose.h"
#include "engine/core/math.h"

namespace game {

// The soldier's joints, in skeleton order.
enum SoldierJoint : int {
  kHips,
  kSpine,
  kChest,
  kHead,
  kUpperArmL,
  kForearmL,
  kHandL,
  kUpperArmR,
  kForearmR,
  kHandR,
  kThighL,
  kShinL,
  kFootL,
  kThighR,
  kShinR,
  kFootR,
  kSoldierJointCount
};

// A limb either reaches for a model-space point, bending towards `pole`, or takes the local
// Euler angles (degrees) of its three joints as given.
struct LimbSpec {
  bool reach = false;
  engine::Vec3 target{0.f};  // the ankle or wrist
  engine::Vec3 pole{0.f, 0.f, 1.f};
  engine::Vec3 upper{0.f}, lower{0.f}, end{0.f};  // when not reaching
  // Reaching only: the end joint's model-space Euler angles (a foot flat on the ground is zero).
  engine::Vec3 endModel{0.f};
};

struct BodySpec {
  engine::Vec3 root{0.f};                          // the hips' offset from rest
  engine::Vec3 hips{0.f}, spine{0.f}, chest{0.f};  // local Euler angles, degrees
  engine::Vec3 head{0.f};                          // model-space Euler angles of the head
  LimbSpec legL, legR, armL, armR;
  // Where the right hand grips the rifle and which way the barrel points, in model space; both
  // hands then reach for it (the arms' own specs are ignored).
  std::optional<engine::Vec3> grip;
  engine::Vec3 barrel{0.f};  // Euler angles of the rifle, degrees
};

// Offsets of the rifle's points from the grip, in the rifle's own frame (barrel along +z).
inline constexpr engine::Vec3 kRifleMuzzle{0.f, 0.05f, 0.55f};
inline constexpr engine::Vec3 kRifleForegrip{0.f, -0.02f, 0.2f};

const engine::Skeleton& soldierSkeleton();
engine::SkeletonPose solve(const BodySpec& want);

}  // namespace game
