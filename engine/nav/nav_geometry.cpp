#include "engine/nav/nav_geometry.h"

namespace engine {

void appendBox(NavGeometry& geometry, Vec3 center, Vec3 halfExtents) {
  const auto base = static_cast<uint32_t>(geometry.vertices.size());
  for (int i = 0; i < 8; ++i) {
    const Vec3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
    geometry.vertices.push_back(center + sign * halfExtents);
  }
  // Two triangles per face; corners are numbered by the sign bits above (x = 1, y = 2, z = 4).
  static constexpr uint32_t kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                            {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& f : kFaces) {
    for (uint32_t i : {f[0], f[1], f[2], f[0], f[2], f[3]})
      geometry.indices.push_back(base + i);
  }
  if (!geometry.areas.empty()) geometry.areas.resize(geometry.indices.size() / 3, 0);
}

}  // namespace engine
