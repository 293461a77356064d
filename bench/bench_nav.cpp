// Navigation cost on a 200 x 200 m area strewn with boxes: 1000 agents walking to random
// destinations (re-targeting on arrival) through NavCrowd against bare dtCrowd doing the same, and
// navmesh preparation cold and from the disk cache.
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>

#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_detour.h"

namespace {

using namespace engine;

constexpr int kAgents = 1000;
constexpr float kDt = 1.f / 30.f;
constexpr float kArrival = 0.05f;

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

const std::string& cacheDir() {
  static const std::string dir =
      (std::filesystem::temp_directory_path() / "commando_bench_nav").string();
  return dir;
}

const std::shared_ptr<const NavMesh>& mesh() {
  static const auto m = NavMesh::bake(geometry(), {}, cacheDir());
  return m;
}

// The same start points and destination sequence for both crowds.
struct Scenario {
  std::vector<Vec3> starts;
  std::vector<Vec3> targets;
  size_t next = 0;
  Vec3 nextTarget() { return targets[next++ % targets.size()]; }
};

Scenario scenario() {
  Scenario s;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> where(-98.f, 98.f);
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
  auto frame = [&] {
    crowd.update(kDt);
    for (AgentId id : ids) {
      if (crowd.hasArrived(id)) crowd.setDestination(id, sc.nextTarget());
    }
  };
  for (int i = 0; i < 60; ++i)
    frame();
  const size_t before = sc.next;
  for (auto _ : state)
    frame();
  state.counters["retargets"] = static_cast<double>(sc.next - before);
}

void BM_CrowdUpdate_BareDetour(benchmark::State& state) {
  Scenario sc = scenario();
  dtCrowd* crowd = dtAllocCrowd();
  dtNavMesh* nav = const_cast<dtNavMesh*>(mesh()->detour().mesh);
  crowd->init(1024, 1.f, nav);
  dtObstacleAvoidanceParams avoidance;
  std::memcpy(&avoidance, crowd->getObstacleAvoidanceParams(0), sizeof(avoidance));
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  query->init(nav, 2048);
  const float ext[3] = {2.f, 4.f, 2.f};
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
    dtCrowdAgentParams ap{};
    ap.radius = 0.5f;
    ap.height = 2.f;
    ap.maxAcceleration = 8.f;
    ap.maxSpeed = 3.5f;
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
      const float dx = ag->npos[0] - ag->targetPos[0];
      const float dz = ag->npos[2] - ag->targetPos[2];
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
  dtFreeNavMeshQuery(query);
  dtFreeCrowd(crowd);
}

void BM_NavMeshPrepare_Cold(benchmark::State& state) {
  for (auto _ : state) {
    auto m = NavMesh::bake(geometry(), {}, "");
    if (m->tileCount() == 0) state.SkipWithError("empty navmesh");
  }
  state.counters["tiles"] = mesh()->tileCount();
}

void BM_NavMeshPrepare_FromCache(benchmark::State& state) {
  mesh();  // makes sure the cache file exists
  for (auto _ : state) {
    auto m = NavMesh::bake(geometry(), {}, cacheDir());
    if (!m->loadedFromCache()) state.SkipWithError("cache not used");
  }
}

BENCHMARK(BM_CrowdUpdate_BareDetour)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_CrowdUpdate_NavCrowd)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_NavMeshPrepare_Cold)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NavMeshPrepare_FromCache)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Prints each run as usual and remembers its time per iteration for the ratios below.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.iterations > 0) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.times;
  auto find = [&](const char* name) {
    auto it = t.find(name);
    return it == t.end() ? 0.0 : it->second;
  };
  const double ours = find("BM_CrowdUpdate_NavCrowd/min_time:3.000");
  const double bare = find("BM_CrowdUpdate_BareDetour/min_time:3.000");
  if (ours > 0 && bare > 0) {
    std::printf("crowd update NavCrowd / bare dtCrowd: %.2fx (target <= 1.3x)\n", ours / bare);
  }
  const double cached = find("BM_NavMeshPrepare_FromCache/min_time:1.000");
  if (cached > 0) std::printf("navmesh from cache: %.2f ms (target < 20 ms)\n", cached);
  benchmark::Shutdown();
  return 0;
}
