// Recast voxelisation of scene triangles into Detour tiles; internal to engine/nav.
#pragma once

#include <functional>

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_tile_set.h"

namespace engine {

// Builds every tile; progress gets 0..1 as tiles finish. Bad input (index out of range, index count
// not a multiple of 3) logs and gives an empty set.
NavTileSet bakeNavTiles(const NavGeometry& geometry, const NavBakeSettings& settings,
                        const std::function<void(float)>& progress);

}  // namespace engine
