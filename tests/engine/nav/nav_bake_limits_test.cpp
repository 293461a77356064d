// Bakes Recast cannot handle are refused before it runs: an empty mesh comes back at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/nav/nav_mesh.h"
#include "tests/engine/nav/nav_test_scene.h"

namespace engine {
namespace {

TEST(NavBakeLimits, OversizedOrNonFiniteInputGivesAnEmptyMeshQuickly) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    NavGeometry geometry;
    NavBakeSettings settings;
  };
  auto slab = [](float halfX, float halfY, float halfZ) {
    NavGeometry g;
    appendBox(g, {0.f, -halfY, 0.f}, {halfX, halfY, halfZ});
    return g;
  };
  auto withBuilding = [](NavGeometry g, Vec3 half) {
    appendBox(g, {0.f, half.y, 0.f}, half);
    return g;
  };
  NavBakeSettings zeroCell, nanCell, hugeTile;
  zeroCell.cellSize = 0.f;
  nanCell.cellHeight = nan;
  hugeTile.tileSize = std::numeric_limits<int>::max();
  NavGeometry nanVertex = test::floorWithWall();
  nanVertex.vertices[0].x = nan;
  NavGeometry infVertex = test::floorWithWall();
  infVertex.vertices[1].z = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"terrain 1e7 wide", slab(5e6f, 0.5f, 200.f), {}},
      {"terrain 1e6 square", slab(5e5f, 0.5f, 5e5f), {}},
      {"building 3e9 tall", withBuilding(slab(200.f, 0.5f, 200.f), {5.f, 1.5e9f, 5.f}), {}},
      {"building 2 km tall", withBuilding(slab(50.f, 0.5f, 50.f), {5.f, 1000.f, 5.f}), {}},
      {"nan vertex", nanVertex, {}},
      {"infinite vertex", infVertex, {}},
      {"zero cell size", test::floorWithWall(), zeroCell},
      {"nan cell height", test::floorWithWall(), nanCell},
      {"huge tile size", test::floorWithWall(), hugeTile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto started = std::chrono::steady_clock::now();
    const auto mesh = NavMesh::bake(c.geometry, c.settings, "");
    EXPECT_EQ(mesh->tileCount(), 0);
    EXPECT_FALSE(mesh->sampleNearest({0.f, 0.f, 0.f}, 5.f));
    // Refusing must not itself take the time the bake would have.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  }
  // The largest ground the content may ask for still bakes within the limits.
  EXPECT_GT(
      NavMesh::bake(withBuilding(slab(50.f, 0.5f, 50.f), {5.f, 500.f, 5.f}), {}, "")->tileCount(),
      0);
}

}  // namespace
}  // namespace engine
