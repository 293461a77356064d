// Inside of NavMesh, for the rest of engine/nav only.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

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

}  // namespace engine
