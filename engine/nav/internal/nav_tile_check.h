// Checks a Detour tile blob from outside (the disk cache) before Detour sees it: Detour trusts
// every count and index in a tile, so a crafted file with a correct checksum could make it read
// and write out of bounds. Internal to engine/nav.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/nav/internal/nav_tile_set.h"

namespace engine {

// True when `data` is a tile as our bake writes it for grid cell (x, y): header, section sizes
// adding up to the blob exactly, every vertex, link, detail and tree index in range, no
// off-mesh links. Otherwise false with the first problem in `why`.
bool checkNavTile(const uint8_t* data, std::size_t size, int x, int y, std::string& why);

// The layout fields of a set (origin, tile size, capacities) and every tile in it.
bool checkNavTileSet(const NavTileSet& set, std::string& why);

}  // namespace engine
