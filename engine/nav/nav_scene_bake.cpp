/*
 * Bakes navmeshes with a cache folder and thread count taken from the environment afresh for each
 * bake, keeping no state between calls.
 */
#include "engine/nav/nav_scene_bake.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

std::string navCacheDir() {
  // Read on every call: tests switch the folder between cases.
  if (const char* over = std::getenv("COMMANDO_NAV_CACHE")) return over;
  // Empty counts as unset here, since it would yield the relative path commando/navmesh; the
  // override above is returned even when empty.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return (std::filesystem::path(xdg) / "commando" / "navmesh").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (std::filesystem::path(home) / ".cache" / "commando" / "navmesh").string();
  return {};
}

int navBakeThreads() {
  const char* over = std::getenv("COMMANDO_BAKE_THREADS");
  if (!over || !*over) return 0;
  char* end = nullptr;
  const long n = std::strtol(over, &end, 10);
  // The whole text must parse: "8" gives 8, but "8x" stops at the x and gives 0, as do "65" and
  // overflow, which strtol clamps.
  return *end == '\0' && n > 0 && n <= 64 ? static_cast<int>(n) : 0;
}

std::shared_ptr<const NavMesh> bakeSceneNavMesh(const NavGeometry& geometry,
                                                const NavBakeSettings& settings,
                                                const SceneProgress& progress) {
  return NavMesh::bake(geometry, settings, navCacheDir(), progress, navBakeThreads());
}

}  // namespace engine
