// What a bake may be asked to do before Recast sees it: Recast keeps grid sizes in ints and span
// heights in 13 bits, and trusts its inputs. Geometry or settings outside these limits are
// refused with a reason instead of crashing or running for minutes. Internal to engine/nav.
#pragma once

#include <string>

#include "engine/nav/nav_geometry.h"

namespace engine {

inline constexpr float kNavMaxCoordinate = 16384.f;  // metres from the origin, any axis
inline constexpr long long kNavMaxGridSide = 16384;  // cells along x or z
inline constexpr long long kNavMaxGridCells = kNavMaxGridSide * kNavMaxGridSide;
inline constexpr int kNavMaxTileCells = 1024;  // cells per tile side, after growing
inline constexpr int kNavMaxTiles = 4096;

// True when the bake can run; otherwise false with the reason in `why`.
bool navBakeFits(const NavGeometry& geometry, const NavBakeSettings& settings, std::string& why);

// The tile side (in cells) and tile counts for a grid of gridW x gridH cells, growing the side
// from `tileSize` until at most kNavMaxTiles tiles cover it. False when that needs tiles larger
// than kNavMaxTileCells.
bool navTileLayout(long long gridW, long long gridH, int tileSize, int& side, int& tilesX,
                   int& tilesY);

// True when square tiles of `tileWidth` x `tileHeight` metres are a side navTileLayout can pick
// for these settings. A cached mesh must have one: far smaller tiles would make every query walk
// millions of empty grid cells.
bool navTileSideFits(float tileWidth, float tileHeight, const NavBakeSettings& settings);

}  // namespace engine
