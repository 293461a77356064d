// Recast voxelisation of scene triangles into Detour tiles; internal to engine/nav.
#pragma once

#include <functional>

#include "engine/nav/internal/nav_tile_set.h"
#include "engine/nav/nav_geometry.h"

namespace engine {

// Builds every tile, on `threads` threads (0: one per processor, at most 8); progress gets 0..1 on
// the calling thread as tiles finish. The result does not depend on the thread count. Bad input
// (index out of range, index count not a multiple of 3) logs and gives an empty set.
NavTileSet bakeNavTiles(const NavGeometry& geometry, const NavBakeSettings& settings,
                        const std::function<void(float)>& progress, int threads = 0);

}  // namespace engine
