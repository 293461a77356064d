/*
 * Bakes small scenes into a navigation mesh and checks what it answers: the nearest point within a
 * radius, a route between two points, and the filter on polygon areas. Bad input must still give a
 * usable mesh object that is merely empty, and the progress callback must end at 1 either way.
 * Expected positions allow for the bake keeping the mesh back from edges and walls.
 */
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include "tests/engine/nav/nav_test_scene.h"

namespace engine {
namespace {

class NavMeshSample : public ::testing::TestWithParam<bool> {};

TEST_P(NavMeshSample, SnapsNearbyPointsOntoTheMeshWithinATrueDistance) {
  const auto mesh = NavMesh::bake(test::floorWithWall(GetParam()), {}, "");
  ASSERT_GT(mesh->tileCount(), 0);

  // Straight above the floor.
  const auto above = mesh->sampleNearest({-5.f, 1.5f, 3.f}, 2.f, 1u << kNavAreaWalkable);
  ASSERT_TRUE(above);
  EXPECT_NEAR(above->x, -5.f, 0.01f);
  EXPECT_NEAR(above->y, 0.f, 0.25f);  // voxels round heights up a cell
  EXPECT_NEAR(above->z, 3.f, 0.01f);

  // Beside the floor: the mesh stops one agent radius short of the edge at x = 10.
  const auto beside = mesh->sampleNearest({10.5f, 0.f, 2.f}, 2.f);
  ASSERT_TRUE(beside);
  EXPECT_NEAR(beside->x, 9.5f, 0.3f);
  EXPECT_NEAR(beside->z, 2.f, 0.01f);

  // Never inside the wall.
  const auto wall = mesh->sampleNearest({0.f, 0.f, 0.f}, 2.f);
  ASSERT_TRUE(wall);
  EXPECT_GT(std::abs(wall->x), 0.6f);

  // The floor lies 5 m below this point, outside the 2 m radius.
  EXPECT_FALSE(mesh->sampleNearest({-5.f, 5.f, 3.f}, 2.f));
  // Within the search box on every axis but 2.4 m away from the mesh edge.
  EXPECT_FALSE(mesh->sampleNearest({11.2f, 1.7f, 2.f}, 2.f));
  // No polygon of area 1.
  EXPECT_FALSE(mesh->sampleNearest({-5.f, 0.f, 3.f}, 2.f, 1u << 1));
}

// Runs the test with the floor's triangles wound each way, and both must give the same answers.
INSTANTIATE_TEST_SUITE_P(EitherWinding, NavMeshSample, ::testing::Bool());

TEST(NavMeshPath, GoesRoundTheWallThroughAGapAndFailsOffTheMesh) {
  const auto mesh = NavMesh::bake(test::floorWithWall(), {}, "");
  const std::vector<Vec3> route = mesh->findPath({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f});
  // A straight walk would have two points, so a third means that the route bends.
  ASSERT_GE(route.size(), 3u);
  EXPECT_NEAR(route.front().x, -5.f, 0.1f);
  EXPECT_NEAR(route.back().x, 5.f, 0.1f);
  // The wall spans z -6..6 at x = 0: some corner lies in a gap beyond its end.
  bool throughGap = false;
  for (const Vec3& c : route)
    throughGap = throughGap || std::abs(c.z) > 6.f;
  EXPECT_TRUE(throughGap);

  // An end point 30 m beyond the floor gives an empty route, not a partial one.
  EXPECT_TRUE(mesh->findPath({-5.f, 0.f, 0.f}, {-5.f, 0.f, 40.f}).empty());
  EXPECT_TRUE(mesh->findPath({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, -1.f).empty());
}

TEST(NavMesh, AreaMaskPicksPolygonsByTriangleArea) {
  NavGeometry g;
  appendBox(g, {-5.f, -0.1f, 0.f}, {5.f, 0.1f, 10.f});
  // Areas hold one entry per triangle. The first box takes entries 0 to 11, so filling from 12 on
  // marks just the second box as area 3.
  g.areas.assign(g.indices.size() / 3, 0);
  appendBox(g, {5.f, -0.1f, 0.f}, {5.f, 0.1f, 10.f});
  std::fill(g.areas.begin() + 12, g.areas.end(), uint8_t{3});
  const auto mesh = NavMesh::bake(g, {}, "");

  const auto onThree = mesh->sampleNearest({6.f, 0.f, 0.f}, 1.f, 1u << 3);
  ASSERT_TRUE(onThree);
  EXPECT_NEAR(onThree->x, 6.f, 0.01f);
  // The two areas meet at x = 0. From x = 1 the nearest area 0 point is about 1 m off, within the
  // radius of 2; from x = 1.5 with radius 1 it is out of reach, until the mask also admits area 3.
  const auto onZero = mesh->sampleNearest({1.f, 0.f, 0.f}, 2.f, 1u << 0);
  ASSERT_TRUE(onZero);
  EXPECT_NEAR(onZero->x, 0.f, 0.3f);
  EXPECT_FALSE(mesh->sampleNearest({1.5f, 0.f, 0.f}, 1.f, 1u << 0));
  EXPECT_TRUE(mesh->sampleNearest({1.5f, 0.f, 0.f}, 1.f, (1u << 0) | (1u << 3)));
}

TEST(NavMesh, BadGeometryGivesAnEmptyMesh) {
  NavGeometry outOfRange = test::floorWithWall();
  // One index points past the last vertex; the other bad copy loses an index, so its count no
  // longer divides into triangles.
  outOfRange.indices.back() = 1000;
  NavGeometry ragged = test::floorWithWall();
  ragged.indices.pop_back();
  for (const NavGeometry& g : {NavGeometry{}, outOfRange, ragged}) {
    float lastProgress = 0.f;
    const auto mesh = NavMesh::bake(g, {}, "", [&](float p) { lastProgress = p; });
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->tileCount(), 0);
    // Even a radius that covers the whole scene finds nothing.
    EXPECT_FALSE(mesh->sampleNearest({0.f, 0.f, 0.f}, 100.f));
    EXPECT_EQ(lastProgress, 1.f);
  }
}

TEST(NavMesh, ProgressRisesToOne) {
  std::vector<float> seen;
  NavMesh::bake(test::floorWithWall(), {}, "", [&](float p) { seen.push_back(p); });
  ASSERT_FALSE(seen.empty());
  // Sorted order allows repeated values but no step back.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GE(seen.front(), 0.f);
  EXPECT_EQ(seen.back(), 1.f);
}

}  // namespace
}  // namespace engine
