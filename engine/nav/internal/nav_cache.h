// Disk cache of baked navmeshes, keyed by a hash of the bake inputs; internal to engine/nav.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/nav/internal/nav_tile_set.h"
#include "engine/nav/nav_geometry.h"

namespace engine {

// Stable hash of everything that shapes the baked mesh (geometry, settings, format version).
uint64_t navInputHash(const NavGeometry& geometry, const NavBakeSettings& settings);

// "navmesh_<16 hex digits>.bin"
std::string navCacheFileName(uint64_t inputHash);

// Cache files above this are not ours; a real level's mesh is a few megabytes at most.
inline constexpr std::uintmax_t kMaxNavCacheBytes = 64u << 20;

// The file's bytes; false (quietly) when it is missing, not a regular file, too large or changed
// while read.
bool readNavCacheBytes(const std::filesystem::path& file, std::vector<uint8_t>& bytes);
// The tiles the bytes hold; false when they are truncated, damaged (the checksum covers every
// byte, header included), made from other inputs, laid out in tiles the bake would not make from
// `settings`, or hold tiles Detour could not take safely.
bool parseNavCache(const uint8_t* data, std::size_t size, uint64_t inputHash,
                   const NavBakeSettings& settings, NavTileSet& out);

// For tests and the fuzzer: marks bytes as a whole cache file of `inputHash` (its size and
// checksum made right), so whatever they hold reaches the checks behind the checksum.
void resealNavCache(std::vector<uint8_t>& bytes, uint64_t inputHash);

// Writes through a temporary file and a rename, so readers never see half a file. Logs once per
// process when the cache cannot be written.
bool writeNavCache(const std::filesystem::path& file, uint64_t inputHash, const NavTileSet& set);

}  // namespace engine
