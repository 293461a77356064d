// Inside of NavMesh, for the rest of engine/nav only.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/nav/internal/nav_tile_set.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

struct NavMesh::Detour {
  Detour() = default;
  ~Detour();
  Detour(const Detour&) = delete;
  Detour& operator=(const Detour&) = delete;

  // Fills `mesh` from baked tiles; false when a tile is rejected (damaged data).
  bool load(const NavTileSet& set);

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;      // point queries only, under queryMutex
  dtNavMeshQuery* pathQuery = nullptr;  // path searches need a larger node pool; same mutex
  mutable std::mutex queryMutex;
};

// The cache half of NavMesh::bake on a cache file's bytes: null when they are not a usable cache
// of those inputs. The fuzzer comes in here too, so it tries the game's own loading.
std::shared_ptr<const NavMesh> loadCachedNavMesh(const uint8_t* data, std::size_t size,
                                                 uint64_t inputHash,
                                                 const NavBakeSettings& settings);

}  // namespace engine
