/*
 * Bakes one scene with one thread as the reference, then with two and five, and compares grid
 * position and bytes of each tile in order. The progress callback must be called, with values that
 * never fall and end at exactly 1.
 */
#include "engine/nav/internal/nav_bake.h"

#include <gtest/gtest.h>

#include "engine/nav/nav_geometry.h"

namespace engine {
namespace {

// A 60 x 60 m floor with boxes scattered over it: many tiles, most of them different.
NavGeometry scatteredBoxes() {
  NavGeometry g;
  g.vertices = {{-30.f, 0.f, -30.f}, {30.f, 0.f, -30.f}, {30.f, 0.f, 30.f}, {-30.f, 0.f, 30.f}};
  // This winding makes both floor normals point up, which Recast needs to count a triangle as
  // walkable.
  g.indices = {0, 2, 1, 0, 3, 2};
  for (int i = 0; i < 12; ++i) {
    const float x = -25.f + 4.3f * static_cast<float>(i);
    // Each box differs in width and stays on the floor: the last, i = 11, is centred at x = 22.3
    // and reaches 23.9.
    appendBox(g, {x, 1.f, 20.f - 3.7f * static_cast<float>(i)}, {0.5f + 0.1f * i, 1.f, 1.5f});
  }
  return g;
}

TEST(NavBake, TheTilesDoNotDependOnTheThreadCount) {
  const NavGeometry g = scatteredBoxes();
  const NavTileSet one = bakeNavTiles(g, {}, nullptr, 1);
  ASSERT_GT(one.tiles.size(), 4u);
  for (int threads : {2, 5}) {
    std::vector<float> seen;
    const NavTileSet many = bakeNavTiles(
        g, {}, [&](float p) { seen.push_back(p); }, threads);
    ASSERT_EQ(many.tiles.size(), one.tiles.size()) << threads << " threads";
    for (size_t i = 0; i < one.tiles.size(); ++i) {
      EXPECT_EQ(many.tiles[i].x, one.tiles[i].x);
      EXPECT_EQ(many.tiles[i].y, one.tiles[i].y);
      EXPECT_EQ(many.tiles[i].data, one.tiles[i].data) << "tile " << i << ", " << threads;
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1.f);
  }
}

}  // namespace
}  // namespace engine
