// Baked navmesh in plain bytes: the tiled mesh layout plus one Detour data blob per tile. This is
// what the disk cache stores; internal to engine/nav.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct NavTile {
  int x = 0;
  int y = 0;
  std::vector<uint8_t> data;
};

struct NavTileSet {
  float origin[3] = {0.f, 0.f, 0.f};
  float tileWidth = 0.f;
  float tileHeight = 0.f;
  int maxTiles = 1;
  int maxPolysPerTile = 1;
  std::vector<NavTile> tiles;
};

}  // namespace engine
