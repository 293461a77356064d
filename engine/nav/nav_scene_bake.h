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

// NavMesh::bake into navCacheDir(). Any thread; never null.
std::shared_ptr<const NavMesh> bakeSceneNavMesh(const NavGeometry& geometry,
                                                const NavBakeSettings& settings,
                                                const SceneProgress& progress = {});

}  // namespace engine
