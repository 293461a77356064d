/*
 * Turns a tile set into a Detour mesh with two query objects and answers nearest-point and route
 * questions on it. A bake first looks for a cached result under a hash of its input and otherwise
 * builds the tiles; both ways end in the same load step, which must succeed before queries can
 * answer. Detour queries keep search state between steps, so both lookups share one mutex although
 * the mesh itself is only read. Failure comes back as an empty result, not an exception.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/nav/internal/nav_bake.h"
#include "engine/nav/internal/nav_bake_limits.h"
#include "engine/nav/internal/nav_cache.h"
#include "engine/nav/internal/nav_mesh_detour.h"

namespace engine {

// The queries go first because they hold pointers into the mesh. Detour's free functions accept
// null, so a half-loaded object can be destroyed too.
NavMesh::Detour::~Detour() {
  dtFreeNavMeshQuery(pathQuery);
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

// Can run again on the same object, as bake does after a failed load: old objects are released
// first, and both query pointers are cleared so that an early return leaves no dangling ones. A
// null query pointer is what sampleNearest and findPath test to refuse work.
bool NavMesh::Detour::load(const NavTileSet& set) {
  dtFreeNavMeshQuery(pathQuery);
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
  query = nullptr;
  pathQuery = nullptr;
  mesh = dtAllocNavMesh();
  dtNavMeshParams params{};
  std::memcpy(params.orig, set.origin, sizeof(params.orig));
  params.tileWidth = set.tileWidth;
  params.tileHeight = set.tileHeight;
  params.maxTiles = set.maxTiles;
  params.maxPolys = set.maxPolysPerTile;
  if (!mesh || dtStatusFailed(mesh->init(&params))) return false;
  for (const NavTile& t : set.tiles) {
    const int size = static_cast<int>(t.data.size());
    // DT_TILE_FREE_DATA hands this buffer to the mesh, which later releases it with dtFree, so it
    // has to come from dtAlloc. Ownership moves only when addTile succeeds; on failure the buffer
    // is still ours to free.
    auto* data = static_cast<unsigned char*>(dtAlloc(t.data.size(), DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, t.data.data(), t.data.size());
    if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(data);
      return false;
    }
  }
  query = dtAllocNavMeshQuery();
  // Nearest-polygon searches need no node pool to speak of.
  if (!query || dtStatusFailed(query->init(mesh, 64))) return false;
  // A* needs a real node pool, unlike the nearest-polygon query. When a search uses up its nodes,
  // Detour returns the best partial path found so far, so this size bounds how far a route can be
  // explored.
  pathQuery = dtAllocNavMeshQuery();
  return pathQuery && !dtStatusFailed(pathQuery->init(mesh, kPathSearchNodes));
}

NavMesh::NavMesh() : detour_(std::make_unique<Detour>()) {}

// Null when the bytes do not parse for this hash and these settings, or when the mesh cannot be
// built from them; bake then carries on with a fresh bake.
std::shared_ptr<const NavMesh> loadCachedNavMesh(const uint8_t* data, std::size_t size,
                                                 uint64_t inputHash,
                                                 const NavBakeSettings& settings) {
  NavTileSet set;
  if (!parseNavCache(data, size, inputHash, settings, set)) return nullptr;
  // The constructor is private and reached through friendship, which std::make_shared would not
  // have.
  std::shared_ptr<NavMesh> mesh(new NavMesh());
  mesh->settings_ = settings;
  if (!mesh->detour_->load(set)) return nullptr;
  mesh->loadedFromCache_ = true;
  return mesh;
}
NavMesh::~NavMesh() = default;

std::shared_ptr<const NavMesh> NavMesh::bake(const NavGeometry& geometry,
                                             const NavBakeSettings& settings,
                                             const std::string& cacheDir,
                                             const std::function<void(float)>& progress,
                                             int threads) {
  // The same hash picks the file name and is checked again while parsing, so changed geometry or
  // settings do not pick up an older result.
  const uint64_t hash = navInputHash(geometry, settings);
  std::filesystem::path file;
  if (!cacheDir.empty()) {
    file = std::filesystem::path(cacheDir) / navCacheFileName(hash);
    std::vector<uint8_t> bytes;
    if (readNavCacheBytes(file, bytes))
      if (auto cached = loadCachedNavMesh(bytes.data(), bytes.size(), hash, settings)) {
        if (progress) progress(1.f);
        return cached;
      }
  }
  std::shared_ptr<NavMesh> result(new NavMesh());
  result->settings_ = settings;
  const NavTileSet set = bakeNavTiles(geometry, settings, progress, threads);
  if (!result->detour_->load(set)) {
    // Only allocation failure gets here; an empty mesh keeps callers working.
    result->detour_->load(NavTileSet{});
    return result;
  }
  if (!file.empty()) writeNavCache(file, hash, set);
  return result;
}

std::optional<Vec3> NavMesh::sampleNearest(Vec3 point, float maxDistance, uint32_t areaMask) const {
  // Detour squares distances in float: a point or reach far outside the world overflows them and
  // its closest-point search then reads through null.
  const float reach = 2.f * kNavMaxCoordinate;
  // The negated comparisons also catch NaN, for which every <= is false. An infinite maxDistance
  // passes here and is clamped to the reach below.
  if (!detour_->query || !(maxDistance >= 0.f) || !(std::abs(point.x) <= reach) ||
      !(std::abs(point.y) <= reach) || !(std::abs(point.z) <= reach))
    return std::nullopt;
  maxDistance = std::min(maxDistance, reach);
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & kNavAllAreas));
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  const float center[3] = {point.x, point.y, point.z};
  dtPolyRef ref = 0;
  float nearest[3];
  {
    std::lock_guard lock(detour_->queryMutex);
    // Detour reports success with a zero ref when no polygon lies in the box, so the status alone
    // does not prove a hit.
    if (dtStatusFailed(detour_->query->findNearestPoly(center, extents, &filter, &ref, nearest)) ||
        ref == 0) {
      return std::nullopt;
    }
  }
  const Vec3 found(nearest[0], nearest[1], nearest[2]);
  // The search box reaches further along its diagonals than maxDistance.
  if (glm::length(found - point) > maxDistance) return std::nullopt;
  return found;
}

std::vector<Vec3> NavMesh::findPath(Vec3 from, Vec3 to, float snapDistance,
                                    uint32_t areaMask) const {
  std::vector<Vec3> corners;
  if (!detour_->pathQuery || !(snapDistance >= 0.f)) return corners;
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & kNavAllAreas));
  const float extents[3] = {snapDistance, snapDistance, snapDistance};
  const float start[3] = {from.x, from.y, from.z};
  const float end[3] = {to.x, to.y, to.z};
  dtPolyRef startRef = 0, endRef = 0;
  float startPt[3], endPt[3];
  // Held to the end because every step below works on the same query object.
  std::lock_guard lock(detour_->queryMutex);
  dtNavMeshQuery& q = *detour_->pathQuery;
  if (dtStatusFailed(q.findNearestPoly(start, extents, &filter, &startRef, startPt)) ||
      dtStatusFailed(q.findNearestPoly(end, extents, &filter, &endRef, endPt)) || !startRef ||
      !endRef)
    return corners;
  // A corridor longer than 256 polygons is cut to fit while Detour still reports success, so the
  // route then ends at the last polygon kept.
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  if (dtStatusFailed(q.findPath(startRef, endRef, startPt, endPt, &filter, polys, &polyCount,
                                kMaxPathPolys)) ||
      polyCount == 0)
    return corners;
  // A partial path ends at the polygon nearest the goal: the corners then stop short of `to`.
  float points[kMaxPathPolys * 3];
  int pointCount = 0;
  // Pulls the polygon corridor tight into corner points, three floats each in `points`; the null
  // arguments decline the per-corner flags and polygon refs.
  if (dtStatusFailed(q.findStraightPath(startPt, endPt, polys, polyCount, points, nullptr, nullptr,
                                        &pointCount, kMaxPathPolys)))
    return corners;
  for (int i = 0; i < pointCount; ++i)
    corners.emplace_back(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
  return corners;
}

int NavMesh::tileCount() const {
  const dtNavMesh* mesh = detour_->mesh;
  if (!mesh) return 0;
  int count = 0;
  // getMaxTiles gives the slots allocated, not those filled; a slot without a header holds no
  // tile.
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (tile && tile->header) ++count;
  }
  return count;
}

}  // namespace engine
