/*
 * Builds vertices for a two-joint skeleton and checks where they sit and how their weights split
 * between joint and parent. The loop tells the parts apart by each vertex's first joint index.
 */
#include "render/skinned_mesh_build.h"

#include <gtest/gtest.h>

namespace render {
namespace {

TEST(SkinnedMeshBuild, PartsSitOnTheirJointsAndBlendTowardTheParentNearIt) {
  engine::SkinnedModel m;
  // Lower's offset is relative to Upper, which puts it at y = 2 - 1 = 1. The capsule, centred 0.5
  // below that and 1 tall, then spans y from 0 to 1.
  m.rig.skeleton.joints = {{"Upper", -1, {0.f, 2.f, 0.f}}, {"Lower", 0, {0.f, -1.f, 0.f}}};
  engine::SkinPart rigid;
  rigid.joint = 0;
  rigid.size = engine::Vec3(0.2f);
  engine::SkinPart bending;
  bending.shape = engine::MeshShape::Capsule;
  bending.joint = 1;
  bending.size = {0.2f, 1.f, 0.2f};
  bending.center = {0.f, -0.5f, 0.f};
  bending.parentBlend = 0.4f;
  engine::SkinPart broken;
  broken.joint = 7;  // no such joint: left out
  m.parts = {rigid, bending, broken};

  const std::vector<SkinnedVertex> v = buildSkinnedVertices(m);
  ASSERT_FALSE(v.empty());
  int rigidCount = 0, blended = 0;
  float nearest = 1.f;
  for (const SkinnedVertex& s : v) {
    EXPECT_NEAR(s.weights.x + s.weights.y, 1.f, 1e-6f);
    if (s.joints.x == 0.f) {
      ++rigidCount;
      EXPECT_EQ(s.weights.x, 1.f);
      // Half of the 0.2 box is 0.1, plus 0.001 of slack.
      EXPECT_NEAR(s.position.y, 2.f, 0.101f) << "the box is centred on its joint";
      continue;
    }
    EXPECT_EQ(s.joints.y, 0.f) << "a bending part blends toward its parent";
    EXPECT_LE(s.position.y, 1.f + 1e-5f);
    EXPECT_GE(s.position.y, 0.f - 1e-5f);
    const float d = glm::length(s.position - engine::Vec3(0.f, 1.f, 0.f));
    EXPECT_GE(s.weights.y, 0.f);
    EXPECT_LE(s.weights.y, 0.5f);
    // The blend ends at parentBlend's distance from the joint.
    if (d >= 0.4f) {
      EXPECT_EQ(s.weights.y, 0.f);
    }
    if (s.weights.y > 0.f) ++blended;
    nearest = std::min(nearest, d);
  }
  EXPECT_GT(rigidCount, 0);
  EXPECT_GT(blended, 0);
  EXPECT_LT(nearest, 0.15f);
}

}  // namespace
}  // namespace render
