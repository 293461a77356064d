// Navmesh baking for scene prepare steps, with the disk cache in the user's cache folder:
// $COMMANDO_NAV_CACHE if set (tests point it at a scratch folder; empty disables the cache),
// else $XDG_CACHE_HOME/commando/navmesh, else ~/.cache/commando/navmesh.
#pragma once

#include <memory>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

// The cache folder as above; empty (no cache) when no variable gives a place.
std::string navCacheDir();

// Bake threads: $COMMANDO_BAKE_THREADS (1 to 64; the determinism check compares 1 with several),
// else 0, one per processor.
int navBakeThreads();

// NavMesh::bake into navCacheDir() on navBakeThreads(). Any thread; never null.
std::shared_ptr<const NavMesh> bakeSceneNavMesh(const NavGeometry& geometry,
                                                const NavBakeSettings& settings,
                                                const SceneProgress& progress = {});

}  // namespace engine
