/*
 * Checks that the walk and run clips do not slide their feet. Each clip is sampled at 60 even
 * steps, the skeleton's matrices give the ankle's position, and the body's travel is added to it.
 * While the ankle is near its lowest point, the sum must stay still.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/pose.h"
#include "game/figures/body_pose.h"
#include "game/figures/soldier_clips.h"
#include "game/figures/soldier_model.h"

namespace game::test {
namespace {

// Model-space position of a joint in a clip at `seconds`.
engine::Vec3 jointAt(const engine::AnimationClip& clip, int joint, float seconds) {
  engine::SkeletonPose pose;
  engine::sampleClip(clip, kSoldierJointCount, seconds, pose);
  std::vector<engine::Mat4> skin, joints;
  engine::poseMatrices(soldierSkeleton(), pose, skin, &joints);
  return engine::Vec3(joints[static_cast<size_t>(joint)][3]);
}

TEST(SoldierClips, PlantedFeetStayPutWhileTheBodyCoversTheStride) {
  const auto model = soldierModel();
  for (const char* name : {"walk", "run"}) {
    const engine::AnimationClip* clip = model->rig.find(name);
    ASSERT_NE(clip, nullptr) << name;
    ASSERT_GT(clip->stride, 0.f);
    for (int foot : {kFootL, kFootR}) {
      // The ankle's ground position over the cycle: body travel plus the ankle's model offset.
      constexpr int kSteps = 60;
      int planted = 0;
      float lowest = 1e9f;
      for (int i = 0; i <= kSteps; ++i)
        lowest = std::min(lowest, jointAt(*clip, foot, clip->length * i / kSteps).y);
      for (int i = 0; i < kSteps; ++i) {
        const float t0 = clip->length * i / kSteps, t1 = clip->length * (i + 1) / kSteps;
        const engine::Vec3 a = jointAt(*clip, foot, t0), b = jointAt(*clip, foot, t1);
        if (a.y > lowest + 0.005f || b.y > lowest + 0.005f) continue;  // not on the ground
        ++planted;
        // In model space a planted foot moves back as fast as the body goes forward. At a ground
        // speed of 1.5 and a step of 0.02 s, z must fall by 0.03.
        const float ground = (b.z + clip->groundSpeed() * (t1 - t0)) - a.z;
        EXPECT_NEAR(ground, 0.f, 0.01f) << name << " foot " << foot << " at " << t0;
      }
      // Without this minimum of 12 intervals, a clip whose intervals were nearly all skipped would
      // pass unchecked.
      EXPECT_GE(planted, kSteps / 5) << name << " foot " << foot << " is hardly ever down";
    }
  }
}

}  // namespace
}  // namespace game::test
