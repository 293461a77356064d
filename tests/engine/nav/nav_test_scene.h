// Small scene shared by the nav tests: a 20 x 20 m floor (top at y = 0) split by a wall along z at
// x = 0 that leaves 4 m gaps at both ends.
#pragma once

#include "engine/nav/nav_geometry.h"

namespace engine::test {

inline NavGeometry floorWithWall(bool flipWinding = false) {
  // A single-sided floor, so winding would matter if the bake let it.
  NavGeometry g;
  g.vertices = {{-10.f, 0.f, -10.f}, {10.f, 0.f, -10.f}, {10.f, 0.f, 10.f}, {-10.f, 0.f, 10.f}};
  g.indices = {0, 2, 1, 0, 3, 2};
  appendBox(g, {0.f, 1.f, 0.f}, {0.25f, 1.f, 6.f});
  if (flipWinding) {
    for (size_t i = 0; i + 2 < g.indices.size(); i += 3)
      std::swap(g.indices[i + 1], g.indices[i + 2]);
  }
  return g;
}

}  // namespace engine::test
