// Navigation cost on a 200 x 200 m area strewn with boxes: 1000 agents walking to random
// destinations (re-targeting on arrival) through NavCrowd against bare dtCrowd doing the same, a
// crowd standing stopped round a point stepped by NavCrowd against Detour's own update, and
// navmesh preparation cold and from the disk cache. The cold bake on one thread is held against
// bare Recast baking the same tiles in a plain loop (target: within 10 %); the bake on every
// processor reports its speed-up over one thread.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "engine/nav/internal/nav_mesh_detour.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"

namespace {

using namespace engine;

constexpr int kAgents = 1000;
constexpr float kDt = 1.f / 30.f;
// Ground distance at which an agent of the bare crowd has arrived; NavCrowd is asked through
// hasArrived() instead.
constexpr float kArrival = 0.05f;

// Two triangles of ground with 200 boxes strewn over them. The fixed seed repeats the same layout,
// so all the bakes work on the same input.
NavGeometry world() {
  NavGeometry g;
  g.vertices = {
      {-100.f, 0.f, -100.f}, {100.f, 0.f, -100.f}, {100.f, 0.f, 100.f}, {-100.f, 0.f, 100.f}};
  g.indices = {0, 2, 1, 0, 3, 2};
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> where(-95.f, 95.f);
  std::uniform_real_distribution<float> size(0.5f, 4.f);
  for (int i = 0; i < 200; ++i) {
    appendBox(g, {where(rng), 1.f, where(rng)}, {size(rng), 1.f, size(rng)});
  }
  return g;
}

const NavGeometry& geometry() {
  static const NavGeometry g = world();
  return g;
}

// Nothing here deletes this directory, so mesh() may find the bake of an earlier run in it.
const std::string& cacheDir() {
  static const std::string dir =
      (std::filesystem::temp_directory_path() / "commando_bench_nav").string();
  return dir;
}

// The navmesh the crowd benchmarks share, made on first use. In each benchmark that uses it the
// first call falls outside the timed loop, so making it is not measured.
const std::shared_ptr<const NavMesh>& mesh() {
  static const auto m = NavMesh::bake(geometry(), {}, cacheDir());
  return m;
}

// The same start points and destination sequence for both crowds.
struct Scenario {
  std::vector<Vec3> starts;
  std::vector<Vec3> targets;
  size_t next = 0;
  // Wraps round after the last target, while next itself keeps counting; the difference of two
  // readings is therefore the number of targets handed out between them.
  Vec3 nextTarget() { return targets[next++ % targets.size()]; }
};

// Each call starts from the same seed and returns the same points, which is what makes the crowd
// timings comparable.
Scenario scenario() {
  Scenario s;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> where(-98.f, 98.f);
  // Draws again until sampleNearest() finds a point on the navmesh, so the navmesh must not be
  // empty or this never ends.
  auto randomPoint = [&] {
    for (;;) {
      if (auto p = mesh()->sampleNearest({where(rng), 0.f, where(rng)}, 1.f)) return *p;
    }
  };
  for (int i = 0; i < kAgents; ++i)
    s.starts.push_back(randomPoint());
  for (int i = 0; i < 8192; ++i)
    s.targets.push_back(randomPoint());
  return s;
}

void BM_CrowdUpdate_NavCrowd(benchmark::State& state) {
  Scenario sc = scenario();
  NavCrowd crowd(mesh(), 1024);
  std::vector<AgentId> ids;
  for (const Vec3& p : sc.starts) {
    ids.push_back(crowd.addAgent(p, {}));
    crowd.setDestination(ids.back(), sc.nextTarget());
  }
  // The arrival checks and new destinations are timed along with the update, as they are in the
  // bare crowd's frame.
  auto frame = [&] {
    crowd.update(kDt);
    for (AgentId id : ids) {
      if (crowd.hasArrived(id)) crowd.setDestination(id, sc.nextTarget());
    }
  };
  // 60 frames are 2 s of walking at kDt, so that the timed frames show a crowd under way and not
  // one setting off.
  for (int i = 0; i < 60; ++i)
    frame();
  // Read after the warm-up, to count only the retargets of the timed frames.
  const size_t before = sc.next;
  for (auto _ : state)
    frame();
  state.counters["retargets"] = static_cast<double>(sc.next - before);
}

// A level's worth of agents (18) in a crowd with room for that many or for a thousand: what the
// room alone costs an update (the crowd starts small and grows as agents come).
void BM_CrowdUpdate_Room(benchmark::State& state) {
  Scenario sc = scenario();
  NavCrowd crowd(mesh(), 1024);
  crowd.reserve(static_cast<int>(state.range(0)));
  std::vector<AgentId> ids;
  for (int i = 0; i < 18; ++i) {
    ids.push_back(crowd.addAgent(sc.starts[static_cast<size_t>(i)], {}));
    crowd.setDestination(ids.back(), sc.nextTarget());
  }
  // No warm-up here: the agents' first frames are timed too.
  for (auto _ : state) {
    crowd.update(kDt);
    for (AgentId id : ids)
      if (crowd.hasArrived(id)) crowd.setDestination(id, sc.nextTarget());
  }
}
BENCHMARK(BM_CrowdUpdate_Room)->Arg(18)->Arg(1024)->Unit(benchmark::kMicrosecond);

// The soldiers' way: 300 agents gather round a point and stand there stopped, while every tenth
// keeps walking between points nearby. The crowd steps them itself, reading back what cannot
// have changed (arg 0), against the same crowd handed to Detour's own update every frame (arg 1).
void BM_CrowdUpdate_Standing(benchmark::State& state) {
  constexpr int kStanding = 300;
  std::mt19937 rng(5);
  // A random navmesh point from the square that extends `reach` to each side of the origin.
  auto near = [&](float reach) {
    std::uniform_real_distribution<float> where(-reach, reach);
    for (;;) {
      if (auto p = mesh()->sampleNearest({where(rng), 0.f, where(rng)}, 1.f)) return *p;
    }
  };
  NavCrowd crowd(mesh(), 1024);
  crowd.setDetourUpdate(state.range(0) != 0);
  std::vector<AgentId> ids;
  for (int i = 0; i < kStanding; ++i) {
    ids.push_back(crowd.addAgent(near(25.f), {}));
    crowd.setDestination(ids.back(), near(8.f));
  }
  // Agents 0, 10, 20 and so on, 30 of the 300, get a new destination whenever they arrive. Each of
  // the other 270 is stopped once less than 1 unit remains and is never sent anywhere again.
  auto frame = [&] {
    crowd.update(kDt);
    for (size_t i = 0; i < ids.size(); ++i) {
      const AgentId id = ids[i];
      if (i % 10 == 0) {
        if (crowd.hasArrived(id)) crowd.setDestination(id, near(25.f));
      } else if (!crowd.isStopped(id) && crowd.remainingDistance(id) < 1.f) {
        crowd.stop(id);
      }
    }
  };
  // 900 frames are 30 s at kDt, time for the agents to gather before the standing crowd is
  // measured.
  for (int i = 0; i < 900; ++i)
    frame();
  for (auto _ : state)
    frame();
  state.counters["stepped_frames"] = static_cast<double>(crowd.stepCounts().steppedFrames);
}
BENCHMARK(BM_CrowdUpdate_Standing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The yardstick for BM_CrowdUpdate_NavCrowd: the same starts, destination sequence, step and
// warm-up, with dtCrowd driven directly. A change to one of the two has to be made in the other,
// or their ratio in main() loses its meaning.
void BM_CrowdUpdate_BareDetour(benchmark::State& state) {
  Scenario sc = scenario();
  dtCrowd* crowd = dtAllocCrowd();
  // dtCrowd::init() takes a non-const navmesh. This one is shared with the other benchmarks, so
  // nothing here may change it.
  dtNavMesh* nav = const_cast<dtNavMesh*>(mesh()->detour().mesh);
  crowd->init(1024, 1.f, nav);
  dtObstacleAvoidanceParams avoidance;
  // Starts from Detour's defaults in slot 0, changes four fields and writes the set back to the
  // same slot.
  std::memcpy(&avoidance, crowd->getObstacleAvoidanceParams(0), sizeof(avoidance));
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  query->init(nav, 2048);
  // Half extents of the search box: 2 units to each side and 4 up and down.
  const float ext[3] = {2.f, 4.f, 2.f};
  // ref stays 0 when no polygon lies in the box, and requestMoveTarget() then refuses the request.
  auto retarget = [&](int idx) {
    const Vec3 t = sc.nextTarget();
    const float want[3] = {t.x, t.y, t.z};
    dtPolyRef ref = 0;
    float snapped[3];
    query->findNearestPoly(want, ext, crowd->getFilter(0), &ref, snapped);
    crowd->requestMoveTarget(idx, ref, snapped);
  };
  std::vector<int> idx;
  for (const Vec3& p : sc.starts) {
    // Zeroing also selects query filter 0 and avoidance slot 0, the one set up above.
    dtCrowdAgentParams ap{};
    ap.radius = 0.5f;
    ap.height = 2.f;
    ap.maxAcceleration = 8.f;
    ap.maxSpeed = 3.5f;
    // Both ranges follow the radius: 0.5 gives 6 units for neighbours and 15 for path
    // optimization.
    ap.collisionQueryRange = ap.radius * 12.f;
    ap.pathOptimizationRange = ap.radius * 30.f;
    ap.separationWeight = 2.f;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                     DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    const float pos[3] = {p.x, p.y, p.z};
    idx.push_back(crowd->addAgent(pos, &ap));
    retarget(idx.back());
  }
  auto frame = [&] {
    crowd->update(kDt, nullptr);
    for (int i : idx) {
      const dtCrowdAgent* ag = crowd->getAgent(i);
      // Distance on the ground only, compared squared: 0.05 becomes 0.0025 and no root is needed.
      const float dx = ag->npos[0] - ag->targetPos[0];
      const float dz = ag->npos[2] - ag->targetPos[2];
      // A fresh request already holds the new targetPos while its path is still being planned, so
      // only a valid target counts as reached.
      if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && dx * dx + dz * dz < kArrival * kArrival)
        retarget(i);
    }
  };
  for (int i = 0; i < 60; ++i)
    frame();
  const size_t before = sc.next;
  for (auto _ : state)
    frame();
  state.counters["retargets"] = static_cast<double>(sc.next - before);
  // The query and the crowd are this function's own; the navmesh they used belongs to mesh() and
  // stays.
  dtFreeNavMeshQuery(query);
  dtFreeCrowd(crowd);
}

void BM_NavMeshPrepare_Cold(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto m = NavMesh::bake(geometry(), {}, "", {}, threads);
    // An empty result would otherwise pass for a very fast bake.
    if (m->tileCount() == 0) state.SkipWithError("empty navmesh");
  }
  state.counters["tiles"] = mesh()->tileCount();
}

// Recast and Detour alone, with the engine's default settings and tiling, on one thread: the
// floor the cold bake is measured against.
dtNavMesh* bareRecastBake(const NavGeometry& g) {
  const NavBakeSettings s;
  std::vector<float> verts;
  for (const Vec3& v : g.vertices)
    verts.insert(verts.end(), {v.x, v.y, v.z});
  std::vector<int> tris(g.indices.begin(), g.indices.end());
  const int nverts = static_cast<int>(g.vertices.size());
  const int ntris = static_cast<int>(tris.size() / 3);
  // false turns off Recast's logging and timers, which would add to the measured time.
  rcContext ctx(false);
  // Recast marks only the triangles that are flat enough and leaves the others as they were, so
  // the areas must start at 0, not walkable.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, s.agentMaxSlope, verts.data(), nverts, tris.data(), ntris,
                          areas.data());
  // Either winding is ground, as in the engine's bake.
  std::vector<int> flipped = tris;
  // Swapping two corners turns the triangle over: 0, 2, 1 becomes 0, 1, 2, and its normal points
  // the other way.
  for (size_t i = 0; i + 2 < flipped.size(); i += 3)
    std::swap(flipped[i + 1], flipped[i + 2]);
  std::vector<unsigned char> flippedAreas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, s.agentMaxSlope, verts.data(), nverts, flipped.data(), ntris,
                          flippedAreas.data());
  // Walkable wins over not walkable, whichever winding it came from.
  for (size_t i = 0; i < areas.size(); ++i)
    areas[i] = std::max(areas[i], flippedAreas[i]);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // From world units to cells, rounded to the strict side: height and radius up, climb down. A
  // radius of 0.5 with cells of 0.2, say, is 2.5 cells and becomes 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The settings give the side of a square and Recast wants its area in cells: a size of 8 makes
  // 64.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = s.cellSize * s.detailSampleDist;
  cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
  cfg.tileSize = s.tileSize;
  // Each tile is built with a margin of its neighbours' ground, wide enough for the erosion by the
  // agent's radius, so that the tile's own edge is not taken for a wall.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
  float bmin[3], bmax[3];
  rcCalcBounds(verts.data(), nverts, bmin, bmax);
  int gw = 0, gh = 0;
  rcCalcGridSize(bmin, bmax, cfg.cs, &gw, &gh);
  // Rounds up so that a partly filled tile counts: 130 cells in tiles of 64 give (130 + 63) / 64 =
  // 3.
  const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize,
            th = (gh + cfg.tileSize - 1) / cfg.tileSize;
  const float tcs = static_cast<float>(cfg.tileSize) * cfg.cs;

  dtNavMeshParams np{};
  std::memcpy(np.orig, bmin, sizeof(np.orig));
  np.tileWidth = np.tileHeight = tcs;
  // Tile and polygon numbers share 22 bits of a polygon reference. For 100 tiles log2 rounds up to
  // 7, which leaves room for 128 tiles of 32768 polygons each.
  np.maxTiles = 1 << static_cast<int>(std::ceil(std::log2(tw * th)));
  np.maxPolys = 1 << (22 - static_cast<int>(std::ceil(std::log2(tw * th))));
  dtNavMesh* nav = dtAllocNavMesh();
  nav->init(&np);
  std::vector<float> triBounds;  // min x, min z, max x, max z
  for (int t = 0; t < ntris; ++t) {
    // Starts inside out, so the first corner replaces all four bounds.
    float b[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* v = &verts[static_cast<size_t>(tris[static_cast<size_t>(t) * 3 + k]) * 3];
      b[0] = std::min(b[0], v[0]);
      b[1] = std::min(b[1], v[2]);
      b[2] = std::max(b[2], v[0]);
      b[3] = std::max(b[3], v[2]);
    }
    triBounds.insert(triBounds.end(), b, b + 4);
  }
  std::vector<int> tileTris;
  std::vector<unsigned char> tileAreas;
  for (int y = 0; y < th; ++y) {
    for (int x = 0; x < tw; ++x) {
      // The tile's bounds widened by the margin on the ground; the height range is that of the
      // whole geometry.
      float tmin[3] = {bmin[0] + x * tcs - cfg.borderSize * cfg.cs, bmin[1],
                       bmin[2] + y * tcs - cfg.borderSize * cfg.cs};
      float tmax[3] = {bmin[0] + (x + 1) * tcs + cfg.borderSize * cfg.cs, bmax[1],
                       bmin[2] + (y + 1) * tcs + cfg.borderSize * cfg.cs};
      // Only the triangles that reach the tile, as any tiled bake does.
      tileTris.clear();
      tileAreas.clear();
      for (int t = 0; t < ntris; ++t) {
        const float* lo = &triBounds[static_cast<size_t>(t) * 4];
        // Skips a triangle whose bounds lie wholly to one side of the tile. One that just touches
        // is kept.
        if (lo[2] < tmin[0] || lo[0] > tmax[0] || lo[3] < tmin[2] || lo[1] > tmax[2]) continue;
        // The copied indices still point into the full vertex array, which is why rasterizing gets
        // all of verts. Areas are added in step with them, one per triangle.
        tileTris.insert(tileTris.end(), &tris[static_cast<size_t>(t) * 3],
                        &tris[static_cast<size_t>(t) * 3] + 3);
        tileAreas.push_back(areas[static_cast<size_t>(t)]);
      }
      // A tile without triangles gets no navmesh data, so its slot stays unused.
      if (tileAreas.empty()) continue;
      rcHeightfield* hf = rcAllocHeightfield();
      rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, tmin, tmax, cfg.cs, cfg.ch);
      rcRasterizeTriangles(&ctx, verts.data(), nverts, tileTris.data(), tileAreas.data(),
                           static_cast<int>(tileAreas.size()), *hf, cfg.walkableClimb);
      // The filters change which solid spans are walkable, so they must run before the compact
      // heightfield is built from those spans.
      rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
      rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
      rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
      rcCompactHeightfield* chf = rcAllocCompactHeightfield();
      rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
      rcFreeHeightField(hf);
      // Shrinks the walkable area by the agent's radius before regions are formed, so that paths
      // for the agent's centre keep clear of walls.
      rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
      // rcBuildRegions() grows its regions from this distance field and needs it first.
      rcBuildDistanceField(&ctx, *chf);
      rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
      rcContourSet* cset = rcAllocContourSet();
      rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
      rcPolyMesh* pm = rcAllocPolyMesh();
      rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pm);
      rcPolyMeshDetail* dm = rcAllocPolyMeshDetail();
      // Takes its heights from the compact heightfield, which therefore has to live until here.
      rcBuildPolyMeshDetail(&ctx, *pm, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dm);
      if (pm->npolys > 0) {
        // Detour's default filter passes only polygons that have some flag set; left at 0, they
        // could not be walked on.
        for (int i = 0; i < pm->npolys; ++i)
          pm->flags[i] = 1;
        dtNavMeshCreateParams p{};
        p.verts = pm->verts;
        p.vertCount = pm->nverts;
        p.polys = pm->polys;
        p.polyAreas = pm->areas;
        p.polyFlags = pm->flags;
        p.polyCount = pm->npolys;
        p.nvp = pm->nvp;
        p.detailMeshes = dm->meshes;
        p.detailVerts = dm->verts;
        p.detailVertsCount = dm->nverts;
        p.detailTris = dm->tris;
        p.detailTriCount = dm->ntris;
        // World units here, unlike the cell counts given to Recast above.
        p.walkableHeight = s.agentHeight;
        p.walkableRadius = s.agentRadius;
        p.walkableClimb = s.agentMaxClimb;
        // The grid position is how Detour finds the neighbouring tiles to link this one to.
        p.tileX = x;
        p.tileY = y;
        std::memcpy(p.bmin, pm->bmin, sizeof(p.bmin));
        std::memcpy(p.bmax, pm->bmax, sizeof(p.bmax));
        p.cs = cfg.cs;
        p.ch = cfg.ch;
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        // With DT_TILE_FREE_DATA the added tile's data belongs to the navmesh, so it is not freed
        // here.
        if (dtCreateNavMeshData(&p, &data, &size))
          nav->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr);
      }
      rcFreePolyMeshDetail(dm);
      rcFreePolyMesh(pm);
      rcFreeContourSet(cset);
      rcFreeCompactHeightfield(chf);
    }
  }
  // The caller owns the navmesh and releases it with dtFreeNavMesh().
  return nav;
}

void BM_NavMeshPrepare_BareRecast(benchmark::State& state) {
  int tiles = 0;
  for (auto _ : state) {
    dtNavMesh* nav = bareRecastBake(geometry());
    tiles = 0;
    // getMaxTiles() counts slots, a power of two, so only those with a header hold a tile. The
    // cast selects the const getTile(), the public one.
    for (int i = 0; i < nav->getMaxTiles(); ++i)
      if (const dtMeshTile* t = static_cast<const dtNavMesh*>(nav)->getTile(i); t && t->header)
        ++tiles;
    dtFreeNavMesh(nav);
  }
  state.counters["tiles"] = tiles;
}

void BM_NavMeshPrepare_FromCache(benchmark::State& state) {
  mesh();  // makes sure the cache file exists
  for (auto _ : state) {
    auto m = NavMesh::bake(geometry(), {}, cacheDir());
    // Keeps a full bake from being reported as a load from the cache.
    if (!m->loadedFromCache()) state.SkipWithError("cache not used");
  }
}

// MinTime and Iterations become part of a benchmark's name, as in "/min_time:3.000", and main()
// looks the results up by that full name. Change a number here and the matching string there has
// to follow.
BENCHMARK(BM_CrowdUpdate_BareDetour)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_CrowdUpdate_NavCrowd)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_NavMeshPrepare_BareRecast)->Unit(benchmark::kMillisecond)->Iterations(5);
// 1: one thread; 0: one per processor.
BENCHMARK(BM_NavMeshPrepare_Cold)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NavMeshPrepare_FromCache)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Prints each run as usual and remembers its time per iteration for the ratios below.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Times are kept in each benchmark's own unit, so two that are divided must share one. A name
  // reported again overwrites its earlier time.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.iterations > 0) {
        times[r.benchmark_name()] = r.GetAdjustedRealTime();
        cpuTimes[r.benchmark_name()] = r.GetAdjustedCPUTime();
      }
    }
  }
  std::map<std::string, double> times;
  // Single-threaded runs compare by processor time, which a busy machine disturbs less.
  std::map<std::string, double> cpuTimes;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.times;
  auto find = [&](const char* name) {
    auto it = t.find(name);
    // 0 stands for a benchmark that did not run, for instance because a filter left it out; the
    // lines below are then not printed.
    return it == t.end() ? 0.0 : it->second;
  };
  const double ours = find("BM_CrowdUpdate_NavCrowd/min_time:3.000");
  const double bare = find("BM_CrowdUpdate_BareDetour/min_time:3.000");
  if (ours > 0 && bare > 0) {
    std::printf("crowd update NavCrowd / bare dtCrowd: %.2fx (target <= 1.3x)\n", ours / bare);
  }
  const double stepped = find("BM_CrowdUpdate_Standing/0");
  const double detourOwn = find("BM_CrowdUpdate_Standing/1");
  if (stepped > 0 && detourOwn > 0) {
    std::printf("standing crowd, stepped here / Detour's own update: %.2fx\n", stepped / detourOwn);
  }
  auto findCpu = [&](const char* name) {
    auto it = reporter.cpuTimes.find(name);
    return it == reporter.cpuTimes.end() ? 0.0 : it->second;
  };
  const double bareBake = findCpu("BM_NavMeshPrepare_BareRecast/iterations:5");
  const double cold1Cpu = findCpu("BM_NavMeshPrepare_Cold/1/iterations:5");
  // The speed-up from threads is a matter of elapsed time, so the one-thread bake is looked up a
  // second time, by real time.
  const double cold1 = find("BM_NavMeshPrepare_Cold/1/iterations:5");
  const double coldAll = find("BM_NavMeshPrepare_Cold/0/iterations:5");
  if (cold1Cpu > 0 && bareBake > 0) {
    std::printf("cold bake, one thread / bare Recast: %.2fx processor time (target <= 1.10x)\n",
                cold1Cpu / bareBake);
  }
  if (cold1 > 0 && coldAll > 0) {
    // The thread count is worked out here, not asked of the bake: 16 processors print 8, and 4
    // print 4.
    std::printf("cold bake on %u threads: %.2fx faster than on one\n",
                std::min(8u, std::thread::hardware_concurrency()), cold1 / coldAll);
  }
  const double cached = find("BM_NavMeshPrepare_FromCache/min_time:1.000");
  if (cached > 0) std::printf("navmesh from cache: %.2f ms (target < 20 ms)\n", cached);
  benchmark::Shutdown();
  return 0;
}
