// The crowd's neighbour grid must answer exactly as Detour's proximity grid: the same ids in the
// same order, the same first ones when more lie in range than are asked for.
#include "engine/nav/internal/shortcuts/nav_neighbour_grid.h"

#include <DetourProximityGrid.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace engine {
namespace {

TEST(NeighbourGrid, AnswersAsDetoursProximityGrid) {
  struct Case {
    const char* name;
    int items;
    float centre, spread;  // items lie in a square this wide round (centre, centre)
    float cell, radius, snap;
    int pool;
    float apart = 0.f;  // items go to three clusters this far apart
  };
  const Case cases[] = {
      {"spread out", 300, 0.f, 60.f, 3.f, 0.5f, 0.f, 1200},
      {"a few over a wide level (mostly empty cells)", 60, 0.f, 2000.f, 3.f, 0.5f, 0.f, 240},
      {"packed clusters far apart", 300, 0.f, 5.f, 3.f, 0.5f, 0.f, 1200, 1500.f},
      {"packed, more in range than asked for", 400, 0.f, 5.f, 3.f, 0.5f, 0.f, 1600},
      {"boxes on cell edges", 200, 0.f, 12.f, 1.f, 0.5f, 0.5f, 800},
      {"pool too small for every box", 300, 0.f, 8.f, 3.f, 0.5f, 0.f, 150},
      {"cells past 16 bits wrap", 150, 400.f, 6.f, 0.01f, 0.004f, 0.f, 600},
  };
  std::mt19937 rng(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uniform_real_distribution<float> where(c.centre - c.spread / 2, c.centre + c.spread / 2);
    auto place = [&] {
      float v = where(rng);
      return c.snap > 0.f ? std::round(v / c.snap) * c.snap : v;
    };
    dtProximityGrid* detour = dtAllocProximityGrid();
    ASSERT_TRUE(detour->init(c.pool, c.cell));
    NeighbourGrid grid;
    int found = 0, wrappedFound = 0;
    for (int round = 0; round < 3; ++round) {  // cleared and filled again, as every frame
      detour->clear();
      grid.clear(c.cell, c.pool);
      std::vector<float> xs, ys;
      for (int i = 0; i < c.items; ++i) {
        xs.push_back(place() + static_cast<float>(i % 3) * c.apart);
        ys.push_back(place());
        const auto id = static_cast<unsigned short>(i);
        const float r = c.radius;
        detour->addItem(id, xs.back() - r, ys.back() - r, xs.back() + r, ys.back() + r);
        grid.addItem(id, xs.back() - r, ys.back() - r, xs.back() + r, ys.back() + r);
      }
      grid.finish();
      // Queries round items, round empty places and, for wrapped cells, where they wrap to.
      const float wrapped = c.centre - 65536.f * c.cell;
      std::uniform_real_distribution<float> range(0.1f, 8.f);
      for (int q = 0; q < 300; ++q) {
        float x = q % 3 == 0 ? xs[static_cast<size_t>(q) % xs.size()] : place();
        float y = q % 3 == 0 ? ys[static_cast<size_t>(q) % ys.size()] : place();
        if (q % 5 == 4) x += wrapped - c.centre, y += wrapped - c.centre;
        const float d = range(rng) * (c.cell < 0.1f ? 0.01f : 1.f);
        for (int most : {32, 6}) {
          unsigned short a[32], b[32];
          const int na = detour->queryItems(x - d, y - d, x + d, y + d, a, most);
          const int nb = grid.queryItems(x - d, y - d, x + d, y + d, b, most);
          ASSERT_EQ(std::vector<unsigned short>(a, a + na), std::vector<unsigned short>(b, b + nb))
              << "query " << q << " at " << x << ", " << y << " within " << d;
          found += na > 0;
          wrappedFound += na > 0 && q % 5 == 4;
        }
      }
    }
    dtFreeProximityGrid(detour);
    EXPECT_GT(found, 100);  // answers were compared, not only empty ones
    if (c.centre > 0.f) {
      EXPECT_GT(wrappedFound, 30) << "no query reached the wrapped cells";
    }
  }
}

}  // namespace
}  // namespace engine
