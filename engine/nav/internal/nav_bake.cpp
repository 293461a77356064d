/*
 * Checks the scene triangles, copies them into Recast's layout, cuts their xz extent into square
 * tiles and bakes each tile on its own into Detour data. Control runs from bakeNavTiles through
 * prepare and the bucketing of triangles to buildTile, which may run on several threads at once.
 * The prepared geometry, config and triangle buckets are finished before the first thread starts
 * and only read after that. Each tile's result goes into its own slot, and the slots are gathered
 * once the threads have joined.
 */
#include "engine/nav/internal/nav_bake.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "engine/core/thread_budget.h"
#include "engine/nav/internal/nav_bake_limits.h"

namespace engine {
namespace {

// One overload per Recast type, so a RecastPtr frees its object with the matching Recast call on
// every early return of buildTile.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Triangles in Recast's layout, each tagged with its Recast area
// (our area + 1, since Recast reserves 0 for "not walkable").
struct PreparedGeometry {
  // Three floats per vertex, three indices per triangle and one area per triangle; the tile
  // buckets keep indexing this one vertex array.
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  float bmin[3] = {0.f, 0.f, 0.f};
  float bmax[3] = {0.f, 0.f, 0.f};
};

// Fills `out` from g, or logs and returns false when the arrays do not fit together. No vertices
// and no indices is valid input and leaves zero bounds.
bool prepare(const NavGeometry& g, const NavBakeSettings& s, PreparedGeometry& out) {
  const size_t triCount = g.indices.size() / 3;
  if (g.indices.size() % 3 != 0 || (!g.areas.empty() && g.areas.size() != triCount)) {
    std::fprintf(stderr, "nav: geometry has %zu indices and %zu areas; not baking\n",
                 g.indices.size(), g.areas.size());
    return false;
  }
  // Everything after this indexes the vertices unchecked, so a bad index has to be caught before
  // the first use.
  for (uint32_t i : g.indices) {
    if (i >= g.vertices.size()) {
      std::fprintf(stderr, "nav: triangle index %u out of %zu vertices; not baking\n", i,
                   g.vertices.size());
      return false;
    }
  }
  out.verts.reserve(g.vertices.size() * 3);
  for (const Vec3& v : g.vertices)
    out.verts.insert(out.verts.end(), {v.x, v.y, v.z});
  // The slope limit as the smallest upward share of a unit normal: 45 degrees gives about 0.707,
  // so a triangle with |n.y| / len of 0.8 passes and one with 0.6 does not.
  const float minUp = std::cos(glm::radians(s.agentMaxSlope));
  out.tris.reserve(g.indices.size());
  out.areas.reserve(triCount);
  for (size_t t = 0; t < triCount; ++t) {
    const int a = static_cast<int>(g.indices[t * 3]);
    const int b = static_cast<int>(g.indices[t * 3 + 1]);
    const int c = static_cast<int>(g.indices[t * 3 + 2]);
    const Vec3 n = glm::cross(g.vertices[b] - g.vertices[a], g.vertices[c] - g.vertices[a]);
    // Zero for a degenerate triangle; the len > 0 test below then keeps it from being divided by.
    const float len = glm::length(n);
    const uint32_t area = g.areas.empty() ? kNavAreaWalkable : g.areas[t];
    // Rasterising ignores winding; judging the slope by |n.y| makes ground count as ground
    // whichever way round the scene authored it (rcMarkWalkableTriangles would want one winding).
    const bool walkable = len > 0.f && std::abs(n.y) / len > minUp && area < kNavMaxAreas;
    // Steep triangles stay in the list with the null area, because they must still be rasterised
    // as obstacles; leaving them out would open paths through walls.
    out.tris.insert(out.tris.end(), {a, b, c});
    out.areas.push_back(walkable ? static_cast<unsigned char>(area + 1) : RC_NULL_AREA);
  }
  if (!g.vertices.empty()) {
    rcCalcBounds(out.verts.data(), static_cast<int>(g.vertices.size()), out.bmin, out.bmax);
  }
  return true;
}

// The triangles that reach one tile or its border, with `areas` parallel to `tris`. The indices
// still refer to the vertices of the whole scene.
struct TileJob {
  std::vector<int> tris;
  std::vector<unsigned char> areas;
};

// Rasterises one tile (with a border so neighbouring tiles agree at the seams) and returns its
// Detour data, or nothing when the tile has no walkable polygon.
bool buildTile(const PreparedGeometry& pg, const TileJob& job, const rcConfig& base, int tx, int ty,
               const NavBakeSettings& s, int maxPolys, std::vector<uint8_t>& out) {
  // Logging and timers are off, and each call has its own context, so threads share none.
  rcContext ctx(false);
  rcConfig cfg = base;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // The bounds are the tile plus its border on both sides. With 64 cells of 0.25, a border of 5
  // cells and an origin of 0, tile 1 covers 16 to 32 and is rasterised from 14.75 to 33.25: 74
  // cells, which is the cfg.width set by bakeNavTiles.
  cfg.bmin[0] = pg.bmin[0] + static_cast<float>(tx) * tileWorld - border;
  cfg.bmin[2] = pg.bmin[2] + static_cast<float>(ty) * tileWorld - border;
  cfg.bmax[0] = pg.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
  cfg.bmax[2] = pg.bmin[2] + static_cast<float>(ty + 1) * tileWorld + border;

  RecastPtr<rcHeightfield> hf(rcAllocHeightfield());
  if (!hf ||
      !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return false;
  }
  const int vertCount = static_cast<int>(pg.verts.size() / 3);
  if (!rcRasterizeTriangles(&ctx, pg.verts.data(), vertCount, job.tris.data(), job.areas.data(),
                            static_cast<int>(job.areas.size()), *hf, cfg.walkableClimb)) {
    return false;
  }
  // The order matters: the first filter makes low steps walkable again and would undo the ledge
  // filter if it ran after it. The last one drops floors without headroom for the agent.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
    return false;
  }
  // The compact field replaces the voxels, so they are freed here to keep the peak memory of
  // several threads down.
  hf.reset();
  // Eroding comes first so that regions already keep the agent's radius away from walls;
  // rcBuildRegions then needs the distance field.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return false;
  }
  RecastPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
      cset->nconts == 0) {
    return false;
  }
  RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
  RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh)) {
    return false;
  }
  if (pmesh->npolys == 0 || pmesh->nverts >= 0xffff || pmesh->npolys > maxPolys) {
    // A tile without polygons is ordinary and goes quietly; one over the limits is a loss worth a
    // message. Vertex indices are 16 bits with 0xffff reserved, and maxPolys is what the polygon
    // bits of a reference can number.
    if (pmesh->npolys > 0) {
      std::fprintf(stderr, "nav: tile %d,%d too dense (%d polys); dropped\n", tx, ty,
                   pmesh->npolys);
    }
    return false;
  }
  // Takes back the +1 from prepare and gives each area its own flag bit: stored area 4 becomes
  // area 3 with flag 8. Flags are 16 bits wide, so an area needs to be below 16 to have one.
  for (int i = 0; i < pmesh->npolys; ++i) {
    const int area = pmesh->areas[i] - 1;
    pmesh->areas[i] = static_cast<unsigned char>(area);
    pmesh->flags[i] = static_cast<unsigned short>(1u << area);
  }

  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  // Detour wants the agent in world units, so these come from the settings and not from the voxel
  // counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  p.tileX = tx;
  p.tileY = ty;
  // Recast has already taken the border off these bounds, so they are the tile's own and meet
  // those of its neighbours.
  std::memcpy(p.bmin, pmesh->bmin, sizeof(p.bmin));
  std::memcpy(p.bmax, pmesh->bmax, sizeof(p.bmax));
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return false;
  // Detour allocated the buffer, so it is copied out and given back with dtFree.
  out.assign(data, data + size);
  dtFree(data);
  return true;
}

// More threads than this wins little on the small scenes of a level.
constexpr int kMaxBakeThreads = 8;

// Bits needed to number v things: 1 gives 0, 5 gives 3, 8 gives 3.
int ilog2Ceil(int v) {
  int bits = 0;
  while ((1 << bits) < v)
    ++bits;
  return bits;
}

}  // namespace

NavTileSet bakeNavTiles(const NavGeometry& geometry, const NavBakeSettings& s,
                        const std::function<void(float)>& progress, int threads) {
  NavTileSet set;
  if (std::string why; !navBakeFits(geometry, s, why)) {
    std::fprintf(stderr, "nav: %s; not baking\n", why.c_str());
    // Every early return reports 1, so a caller waiting on progress sees the end even when the set
    // is empty.
    if (progress) progress(1.f);
    return set;
  }
  PreparedGeometry pg;
  if (!prepare(geometry, s, pg) || pg.tris.empty()) {
    if (progress) progress(1.f);
    return set;
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounding goes against the agent: with cells of 0.3, a height of 2 becomes 7 cells, a climb of
  // 0.4 becomes 1 and a radius of 0.5 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The settings give the side of a square region in cells, while Recast wants its cell count: 8
  // becomes 64.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = s.detailSampleDist < 0.9f ? 0.f : s.cellSize * s.detailSampleDist;
  cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
  // Erosion eats walkableRadius cells inwards from the rasterised edge; the border takes that
  // loss, with three cells to spare, outside the tile proper.
  cfg.borderSize = cfg.walkableRadius + 3;
  // Heights come from the whole scene; xz bounds are set per tile.
  cfg.bmin[1] = pg.bmin[1];
  cfg.bmax[1] = pg.bmax[1];

  int gridW = 0;
  int gridH = 0;
  rcCalcGridSize(pg.bmin, pg.bmax, cfg.cs, &gridW, &gridH);
  // 32-bit polygon refs keep 10 bits of salt; 22 bits are shared by tile and polygon indices.
  int tileSize = 0;
  int tilesX = 0;
  int tilesY = 0;
  if (!navTileLayout(gridW, gridH, s.tileSize, tileSize, tilesX, tilesY)) {
    if (progress) progress(1.f);
    return set;  // navBakeFits has ruled this out
  }
  cfg.tileSize = tileSize;
  cfg.width = cfg.height = tileSize + cfg.borderSize * 2;
  const int tileBits = ilog2Ceil(tilesX * tilesY);
  set.origin[0] = pg.bmin[0];
  set.origin[1] = pg.bmin[1];
  set.origin[2] = pg.bmin[2];
  set.tileWidth = set.tileHeight = static_cast<float>(tileSize) * cfg.cs;
  // Both limits are powers of two whose bits add up to 22. 15 tiles take 4 bits, giving room for
  // 16 tiles of 262144 polygons; 4096 tiles take 12 and leave 1024 polygons each.
  set.maxTiles = 1 << tileBits;
  set.maxPolysPerTile = 1 << (22 - tileBits);

  // Bucket triangles by the tiles (plus border) their xz bounds touch.
  std::vector<TileJob> jobs(static_cast<size_t>(tilesX * tilesY));
  const float tileWorld = set.tileWidth;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // Clamping puts a coordinate on the far edge, or one pushed outside by the border, into the
  // outermost tile.
  auto tileIndex = [&](float v, float origin, int count) {
    return std::clamp(static_cast<int>(std::floor((v - origin) / tileWorld)), 0, count - 1);
  };
  for (size_t t = 0; t < pg.areas.size(); ++t) {
    float lo[2] = {pg.bmax[0], pg.bmax[2]};
    float hi[2] = {pg.bmin[0], pg.bmin[2]};
    for (int k = 0; k < 3; ++k) {
      const float* v = &pg.verts[static_cast<size_t>(pg.tris[t * 3 + k]) * 3];
      lo[0] = std::min(lo[0], v[0]);
      lo[1] = std::min(lo[1], v[2]);
      hi[0] = std::max(hi[0], v[0]);
      hi[1] = std::max(hi[1], v[2]);
    }
    // Widening by the border matches buildTile's bounds. With tiles of 16 and a border of 1.25, a
    // triangle from 20 to 31.5 goes to tiles 1 and 2, since tile 2 is rasterised from 30.75.
    const int x0 = tileIndex(lo[0] - border, pg.bmin[0], tilesX);
    const int x1 = tileIndex(hi[0] + border, pg.bmin[0], tilesX);
    const int y0 = tileIndex(lo[1] - border, pg.bmin[2], tilesY);
    const int y1 = tileIndex(hi[1] + border, pg.bmin[2], tilesY);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        TileJob& job = jobs[static_cast<size_t>(y * tilesX + x)];
        job.tris.insert(job.tris.end(), &pg.tris[t * 3], &pg.tris[t * 3] + 3);
        job.areas.push_back(pg.areas[t]);
      }
    }
  }

  // Tiles are independent: workers take them in turn, and the set is put together in tile order
  // afterwards, so the mesh is the same whatever the thread count.
  const int total = tilesX * tilesY;
  std::vector<NavTile> built(static_cast<size_t>(total));
  // Chars and not vector<bool>, whose packed bits could not be written by several threads at once.
  std::vector<char> ok(static_cast<size_t>(total), 0);
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  auto bakeOne = [&](int i) {
    const TileJob& job = jobs[static_cast<size_t>(i)];
    NavTile& tile = built[static_cast<size_t>(i)];
    tile.x = i % tilesX;
    tile.y = i / tilesX;
    // A tile no triangle reaches skips Recast. Failed and empty tiles still count as done, so
    // progress adds up to the total.
    ok[static_cast<size_t>(i)] = !job.areas.empty() && buildTile(pg, job, cfg, tile.x, tile.y, s,
                                                                 set.maxPolysPerTile, tile.data);
    return ++done;
  };
  if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
  // The 1 is the calling thread, which also bakes; the clamp also covers hardware_concurrency()
  // returning 0.
  threads = std::clamp(threads, 1, std::min({total, kMaxBakeThreads, 1 + spareThreads()}));
  std::vector<std::thread> workers;
  for (int w = 1; w < threads; ++w) {
    try {
      workers.emplace_back([&] {
        // The atomic increment hands each index to exactly one thread, and slow tiles do not hold
        // up the others.
        for (int i = next++; i < total; i = next++)
          bakeOne(i);
      });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running, and this one, do the rest
    }
  }
  // The calling thread bakes too and alone reports progress, so the callback needs no locking.
  for (int i = next++; i < total; i = next++) {
    const int finished = bakeOne(i);
    if (progress) progress(static_cast<float>(finished) / static_cast<float>(total));
  }
  // The workers use this function's locals by reference, and their results may be read only after
  // the join.
  for (std::thread& w : workers)
    w.join();
  // Another worker may finish the last tile, so the loop above need not have reported 1.
  if (progress) progress(1.f);
  for (int i = 0; i < total; ++i)
    if (ok[static_cast<size_t>(i)]) set.tiles.push_back(std::move(built[static_cast<size_t>(i)]));
  return set;
}

}  // namespace engine
