#include "engine/anim/pose_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// One joint; each clip holds it at a pitch (degrees about x) that tells the clips apart.
AnimationClip held(const char* name, float pitch, float stride = 0.f) {
  AnimationClip c;
  c.name = name;
  c.length = 1.f;
  c.looping = true;
  c.stride = stride;
  c.tracks = {{0, {{0.f, eulerToQuat({pitch, 0.f, 0.f})}, {1.f, eulerToQuat({pitch, 0.f, 0.f})}}}};
  return c;
}

Rig oneJointRig() {
  Rig r;
  r.skeleton.joints = {{"Root", -1, Vec3(0.f)}};
  r.clips = {held("idle", 0.f), held("walk", 40.f, 1.5f), held("aim", -40.f)};
  return r;
}

float pitchOf(const SkeletonPose& p) {
  return glm::degrees(2.f * std::atan2(p.rotations[0].x, p.rotations[0].w));
}

// A blend of the three clips by a float "Blend" (idle 0, walk 1, aim 2), and a "Cut" state.
std::shared_ptr<const AnimatorDefinition> blendController() {
  auto def = std::make_shared<AnimatorDefinition>();
  def->parameters = {{"Blend", AnimParamKind::Float, 0.f}};
  AnimLayer layer;
  AnimState loco;
  loco.name = "Loco";
  loco.looping = true;
  loco.hasBlendTree = true;
  loco.blendTree = {"Blend", {{"idle", 0.f}, {"walk", 1.f}, {"aim", 2.f}}};
  AnimState cut;
  cut.name = "aim";
  layer.states = {loco, cut};
  def->layers = {layer};
  return def;
}

TEST(PoseEvaluator, GaitWeighsAsMuchAsTheBodyMovesAndIsTimedByDistance) {
  const Rig rig = oneJointRig();
  struct Case {
    float blend, groundSpeed;
    float pitch;         // of the pose
    double phasePerSec;  // stride cycles per second
  };
  const Case cases[] = {
      {1.f, 1.5f, 40.f, 1.0},   // at the gait's own speed: all gait
      {1.f, 0.f, 0.f, 1.0},     // standing still: the gait gives way to idle
      {1.f, 0.75f, 20.f, 1.0},  // half speed: half the swing, the same cadence
      {1.f, 3.f, 40.f, 2.0},    // faster: the cadence rises
      {0.2f, 1.5f, 40.f, 1.0},  // a blend that lags behind a moving body still walks
      {1.5f, 0.f, -40.f, 1.0},  // walk-and-aim while standing: the walk's share goes to aim
      {2.f, 1.5f, -40.f, 0.0},  // no gait in the blend: no stride
  };
  for (const Case& c : cases) {
    AnimatorRuntime anim(blendController());
    anim.setFloat("Blend", c.blend);
    PoseEvaluator eval;
    SkeletonPose pose;
    for (int i = 0; i < 10; ++i)
      eval.evaluate(rig, &anim, 0, 0.1f, c.groundSpeed, pose);
    EXPECT_NEAR(pitchOf(pose), c.pitch, 0.5f) << c.blend << " " << c.groundSpeed;
    EXPECT_NEAR(eval.stridePhase(), c.phasePerSec, 1e-4) << c.blend << " " << c.groundSpeed;
  }
}

TEST(PoseEvaluator, DirectPlayEasesOverFromTheLastPose) {
  const Rig rig = oneJointRig();
  AnimatorRuntime anim(blendController());
  PoseEvaluator eval;
  SkeletonPose pose;
  eval.evaluate(rig, &anim, 0, 0.05f, 0.f, pose);
  ASSERT_NEAR(pitchOf(pose), 0.f, 0.01f);
  anim.play("aim");
  eval.evaluate(rig, &anim, 0, 0.05f, 0.f, pose);
  const float early = pitchOf(pose);
  EXPECT_LT(early, -1.f);
  EXPECT_GT(early, -30.f) << "a cut shows as a quick blend, not a jump";
  for (int i = 0; i < 3; ++i)
    eval.evaluate(rig, &anim, 0, 0.05f, 0.f, pose);
  EXPECT_NEAR(pitchOf(pose), -40.f, 0.01f);
}

// The pose is only worked out when read; one read now and then must match one read every
// frame, bit for bit, also across cuts on frames nobody read and a cut inside a cut's blend.
TEST(PoseEvaluator, ReadNowAndThenGivesWhatEveryFrameReadsGive) {
  const Rig rig = oneJointRig();
  AnimatorRuntime anim(blendController());
  PoseEvaluator everyFrame, nowAndThen;
  SkeletonPose expected;
  for (int frame = 0; frame < 40; ++frame) {
    anim.setFloat("Blend", 0.05f * static_cast<float>(frame));
    if (frame == 7 || frame == 9 || frame == 25) anim.play(frame == 9 ? "Loco" : "aim");
    anim.update(1.f / 60.f);
    const float groundSpeed = frame < 20 ? 1.f : 0.f;
    everyFrame.evaluate(rig, &anim, 0, 1.f / 60.f, groundSpeed, expected);
    nowAndThen.advance(rig, &anim, 0, 1.f / 60.f, groundSpeed);
    if (frame % 5 != 4) continue;
    const SkeletonPose& got = nowAndThen.pose();
    ASSERT_EQ(got.rotations.size(), expected.rotations.size());
    for (size_t j = 0; j < got.rotations.size(); ++j)
      EXPECT_EQ(got.rotations[j], expected.rotations[j]) << "frame " << frame;
    EXPECT_EQ(got.rootOffset, expected.rootOffset) << "frame " << frame;
  }
  EXPECT_EQ(nowAndThen.stridePhase(), everyFrame.stridePhase());
}

TEST(PoseEvaluator, WithoutAnimatorTheRestClipPlays) {
  Rig rig = oneJointRig();
  rig.restClip = "aim";
  PoseEvaluator eval;
  SkeletonPose pose;
  eval.evaluate(rig, nullptr, 0, 0.1f, 2.f, pose);
  EXPECT_NEAR(pitchOf(pose), -40.f, 0.01f);
}

TEST(SampleClip, LoopsWrapAndOneShotsHoldTheirEnds) {
  AnimationClip c;
  c.length = 1.f;
  c.tracks = {{0, {{0.f, eulerToQuat({0.f, 0.f, 0.f})}, {0.5f, eulerToQuat({60.f, 0.f, 0.f})}}}};
  c.rootOffset = {{0.f, Vec3(0.f)}, {0.5f, Vec3(0.f, 1.f, 0.f)}};
  struct Case {
    bool looping;
    KeyEasing easing;
    float seconds, pitch, rise;
  };
  const Case cases[] = {
      {false, KeyEasing::Linear, 0.25f, 30.f, 0.5f},
      {false, KeyEasing::Linear, 3.f, 60.f, 1.f},    // held at the last key
      {false, KeyEasing::Linear, -1.f, 0.f, 0.f},    // held at the first
      {true, KeyEasing::Linear, 0.75f, 30.f, 0.5f},  // from the last key back round to the first
      {true, KeyEasing::Linear, 2.25f, 30.f, 0.5f},
      {false, KeyEasing::Smooth, 0.125f, 60.f * 0.15625f, 0.15625f},
  };
  for (const Case& k : cases) {
    c.looping = k.looping;
    c.easing = k.easing;
    SkeletonPose pose;
    sampleClip(c, 1, k.seconds, pose);
    EXPECT_NEAR(pitchOf(pose), k.pitch, 0.6f) << k.looping << " " << k.seconds;
    EXPECT_NEAR(pose.rootOffset.y, k.rise, 1e-4f) << k.looping << " " << k.seconds;
  }
}

TEST(PoseMatrices, ChildrenFollowTheirParentsTurn) {
  Skeleton s;
  s.joints = {{"Root", -1, {0.f, 1.f, 0.f}}, {"Arm", 0, {0.f, 0.f, 1.f}}};
  SkeletonPose pose;
  pose.reset(2);
  pose.rotations[0] = eulerToQuat({0.f, 90.f, 0.f});  // +z turns to +x
  pose.rootOffset = {0.f, 0.5f, 0.f};
  std::vector<Mat4> skin, joints;
  poseMatrices(s, pose, skin, &joints);
  const Vec3 arm(joints[1][3]);
  EXPECT_NEAR(glm::distance(arm, Vec3(1.f, 1.5f, 0.f)), 0.f, 1e-5f);
  // A point 0.5 beyond the arm's rest position ends 0.5 beyond it along the turned axis.
  const Vec3 tip(skin[1] * Vec4(0.f, 1.f, 1.5f, 1.f));
  EXPECT_NEAR(glm::distance(tip, Vec3(1.5f, 1.5f, 0.f)), 0.f, 1e-5f);
}

}  // namespace
}  // namespace engine
