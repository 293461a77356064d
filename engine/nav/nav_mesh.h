// A baked, immutable navigation mesh. Shared between crowds and threads through
// std::shared_ptr<const NavMesh>; all queries are thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_geometry.h"

namespace engine {

class NavMesh {
 public:
  // Bakes `geometry`, or loads the result of an identical earlier bake from `cacheDir` (created
  // when missing; an empty string disables the cache). A missing, damaged or stale cache file is
  // rebuilt and rewritten. `progress` gets 0..1 on the calling thread. Safe to call from any
  // thread. Tiles bake on `threads` threads (0: one per processor, at most 8); the mesh is the
  // same for any count. Never null: bad geometry gives an empty mesh on which every query fails.
  static std::shared_ptr<const NavMesh> bake(const NavGeometry& geometry,
                                             const NavBakeSettings& settings,
                                             const std::string& cacheDir,
                                             const std::function<void(float)>& progress = {},
                                             int threads = 0);

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Closest point on the mesh within `maxDistance` metres of `point`, only on polygons whose area
  // bit is set in `areaMask` (bit 0 = area 0, plain walkable ground).
  std::optional<Vec3> sampleNearest(Vec3 point, float maxDistance,
                                    uint32_t areaMask = kNavAllAreas) const;

  // The corners of a walkable route from `from` to `to` (both snapped to the mesh within
  // `snapDistance`), first corner the snapped start. Empty when either end is off the mesh or no
  // route exists; a goal that cannot be reached ends the route at the nearest reachable point.
  std::vector<Vec3> findPath(Vec3 from, Vec3 to, float snapDistance = 2.f,
                             uint32_t areaMask = kNavAllAreas) const;
  static constexpr int kMaxPathPolys = 256;
  static constexpr int kPathSearchNodes = 2048;

  const NavBakeSettings& settings() const { return settings_; }
  int tileCount() const;
  // True when this mesh came from the disk cache rather than a fresh bake.
  bool loadedFromCache() const { return loadedFromCache_; }

  struct Detour;  // the Detour objects; only engine/nav sees inside
  const Detour& detour() const { return *detour_; }

 private:
  NavMesh();
  friend std::shared_ptr<const NavMesh> loadCachedNavMesh(const uint8_t*, std::size_t, uint64_t,
                                                          const NavBakeSettings&);

  std::unique_ptr<Detour> detour_;
  NavBakeSettings settings_;
  bool loadedFromCache_ = false;
};

}  // namespace engine
