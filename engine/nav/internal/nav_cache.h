// Disk cache of baked navmeshes, keyed by a hash of the bake inputs; internal to engine/nav.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/nav/internal/nav_tile_set.h"
#include "engine/nav/nav_geometry.h"

namespace engine {

// Stable hash of everything that shapes the baked mesh (geometry, settings, format version).
uint64_t navInputHash(const NavGeometry& geometry, const NavBakeSettings& settings);

// "navmesh_<16 hex digits>.bin"
std::string navCacheFileName(uint64_t inputHash);

// Cache files above this are not ours; a real level's mesh is a few megabytes at most.
inline constexpr std::uintmax_t kMaxNavCacheBytes = 64u << 20;

// False (quietly) when the file is missing, not a regular file, too large, truncated, damaged,
// made from other inputs, or holds tiles Detour could not take safely.
bool readNavCache(const std::filesystem::path& file, uint64_t inputHash, NavTileSet& out);
// The same for the file's bytes.
bool parseNavCache(const uint8_t* data, std::size_t size, uint64_t inputHash, NavTileSet& out);

// Writes through a temporary file and a rename, so readers never see half a file. Logs once per
// process when the cache cannot be written.
bool writeNavCache(const std::filesystem::path& file, uint64_t inputHash, const NavTileSet& set);

}  // namespace engine
