/*
 * Builds the triangle mesh of each shape and checks its normals and its extent against expected
 * bounds. One test body runs once per ShapeCase in the list at the end, and shapeName labels each
 * run.
 */
#include "render/shape_mesh.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace {

using engine::MeshShape;
using engine::Vec3;

struct ShapeCase {
  MeshShape shape;
  Vec3 min, max;
};

// The enum value indexes the table directly, so the names must keep the order of MeshShape's
// values, and a sixth shape needs a sixth name or the read runs past the end.
std::string shapeName(const ::testing::TestParamInfo<ShapeCase>& p) {
  static const char* kNames[] = {"Box", "Sphere", "Capsule", "Cylinder", "Plane"};
  return kNames[static_cast<int>(p.param.shape)];
}

class ShapeMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeMeshTest, FillsItsUnitBoundsWithOutwardUnitNormals) {
  const ShapeCase c = GetParam();
  const std::vector<render::MeshVertex> mesh = render::buildShapeMesh(c.shape);
  ASSERT_FALSE(mesh.empty());
  ASSERT_EQ(mesh.size() % 3, 0u);
  // Both bounds start inverted, so the first vertex replaces them.
  Vec3 lo(1e9f), hi(-1e9f);
  for (const render::MeshVertex& v : mesh) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
    // Every shape is convex and centred, so an outward normal never points back at the centre
    // (the plane's normal is up, at right angles to its points).
    EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f);
  }
  // The extent must match on both sides, so a mesh that is too small fails as well as one too
  // large. The plane expects 0 for both its lowest and highest y.
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f) << "axis " << axis;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeMeshTest,
                         ::testing::Values(ShapeCase{MeshShape::Box, Vec3(-0.5f), Vec3(0.5f)},
                                           ShapeCase{MeshShape::Sphere, Vec3(-0.5f), Vec3(0.5f)},
                                           ShapeCase{MeshShape::Cylinder, Vec3(-0.5f), Vec3(0.5f)},
                                           ShapeCase{MeshShape::Capsule, Vec3(-0.5f, -1.f, -0.5f),
                                                     Vec3(0.5f, 1.f, 0.5f)},
                                           ShapeCase{MeshShape::Plane, Vec3(-0.5f, 0.f, -0.5f),
                                                     Vec3(0.5f, 0.f, 0.5f)}),
                         shapeName);

}  // namespace
