// Frame cost (update + physics step) of 10, 100 and 1000 alerted FOLLOWER soldiers fighting the
// player on one 200 x 200 m navmesh, per soldier and frame, and how it grows; and the share of the
// frame spent in the soldiers' own per-frame logic. Measured in the steady state: the warm-up runs
// until every soldier has reached its fighting position and fired (at most 120 s of game time),
// and the output says how many had. Targets: 100 soldiers under 0.5 ms a frame; 1000 at most 10x
// the cost of 100; the soldier logic under a tenth of the frame. Also says how closely the soldiers
// stand once in place. At 100 and 1000 the crowd takes firing lanes (game/enemies/firing_lanes.h):
// in place means firing from a lane's front or standing in a queue.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/collider.h"
#include "game/enemies/terrorist_ai.h"
#include "game/gamestate/game_manager.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/game_statics.h"
#include "game/scenes/soldier_template.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/fps_player_builder.h"

namespace {

using engine::Vec3;

const std::shared_ptr<const engine::NavMesh>& mesh() {
  static const auto m = [] {
    engine::NavGeometry g;
    g.vertices = {
        {-100.f, 0.f, -100.f}, {100.f, 0.f, -100.f}, {100.f, 0.f, 100.f}, {-100.f, 0.f, 100.f}};
    g.indices = {0, 2, 1, 0, 3, 2};
    return engine::NavMesh::bake(g, {}, "");
  }();
  return m;
}

// One arena: the player in the middle, soldiers on a spiral out to 90 m, all alerted. The player
// has health enough to last the run.
struct Arena {
  engine::Engine e{engine::Engine::Config{3}};
  std::vector<game::TerroristAI*> soldiers;

  explicit Arena(int count) {
    game::resetGameStatics();
    game::installGame(e, {});
    e.addScene({"bench", {}, [this, count](const std::shared_ptr<void>&) { build(count); }});
    e.loadSceneNow(e.sceneCount() - 1);
    e.runFrame(1.0 / 60.0);
    for (auto* s : soldiers)
      s->setAlert();
    warmUp();
  }

  // Into the steady state: frames until every soldier has stood and fired from its fighting
  // position at least once (the slowest walk in from 90 m), within a bound of game time.
  void warmUp() {
    std::vector<char> fought(soldiers.size(), 0);
    int reached = 0;
    for (warmUpFrames = 0; warmUpFrames < kMaxWarmUpFrames && reached < count(); ++warmUpFrames) {
      e.runFrame(1.0 / 60.0);
      for (size_t i = 0; i < soldiers.size(); ++i)
        if (!fought[i] && (soldiers[i]->CanFire || soldiers[i]->standsInLane()))
          fought[i] = 1, ++reached;
    }
    arrived = reached;
    measureSpacing();
  }

  // How closely the soldiers stand once they fight: how many are within 6 m of the player and
  // the distance from each to its nearest fellow (agents of radius 0.5 m touch at 1 m).
  void measureSpacing() {
    std::vector<Vec3> at;
    for (auto* s : soldiers)
      if (!s->isDestroyed()) at.push_back(s->gameObject().position());
    const Vec3 player = soldiers.empty() || !soldiers[0]->PlayerTarget.valid()
                            ? Vec3(0.f)
                            : soldiers[0]->PlayerTarget.position();
    std::vector<float> nearest;
    for (size_t i = 0; i < at.size(); ++i) {
      const Vec3 d = at[i] - player;
      if (std::sqrt(d.x * d.x + d.z * d.z) < 6.f) ++nearPlayer;
      float best = 1e30f;
      for (size_t j = 0; j < at.size(); ++j) {
        if (j == i) continue;
        const Vec3 gap = at[i] - at[j];
        best = std::min(best, std::sqrt(gap.x * gap.x + gap.z * gap.z));
      }
      nearest.push_back(best);
    }
    std::sort(nearest.begin(), nearest.end());
    if (!nearest.empty()) {
      nearestMin = nearest.front();
      nearestMedian = nearest[nearest.size() / 2];
      for (float n : nearest)
        overlapping += n < 1.f;
    }
  }
  int nearPlayer = 0, overlapping = 0;
  float nearestMin = 0.f, nearestMedian = 0.f;
  int count() const { return static_cast<int>(soldiers.size()); }

  static constexpr int kMaxWarmUpFrames = 60 * 120;
  int warmUpFrames = 0;
  int arrived = 0;

  void build(int count) {
    e.requireSystem<engine::NavSystem>().setMesh(mesh());
    engine::GameObject floor = e.createObject("Floor");
    floor.setPosition({0.f, -0.5f, 0.f});
    auto* box = floor.addComponent<engine::BoxCollider>();
    box->size = {200.f, 1.f, 200.f};
    box->isStatic = true;
    e.createObject("GameManager").addComponent<game::GameManager>()->totalTarget = 1 << 30;
    engine::GameObject player = kits::buildFpsPlayer({});
    auto* fps = &player.requireComponent<kits::FPSPlayer>();
    fps->hitPoints = fps->maximumHitPoints = 1e12f;
    for (int i = 0; i < count; ++i) {
      const float r =
          3.f + 87.f * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
      const float a = static_cast<float>(i) * 2.39996f;  // golden angle: an even spread
      engine::GameObject o = e.instantiate(
          game::kSoldierTemplate, {r * std::cos(a), 0.f, r * std::sin(a)}, engine::identityQuat());
      auto* ai = &o.requireComponent<game::TerroristAI>();
      ai->_AlertBehave = game::TerroristAI::FOLLOWER;
      soldiers.push_back(ai);
    }
  }
};

std::map<int, double> frameSeconds;             // per frame, by soldier count
std::map<int, double> frameCpuSeconds;          // the same in processor time of this thread
std::map<int, std::pair<int, double>> warmUps;  // soldiers in place, game seconds taken
std::map<int, double> logicSeconds;
std::map<int, std::string> spacing;  // by soldier count, after the warm-up

// On a shared machine a frame can wait for a processor; this counts only the time it ran.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_SoldierFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Arena arena(n);
  warmUps[n] = {arena.arrived, arena.warmUpFrames / 60.0};
  char line[200];
  std::snprintf(line, sizeof(line),
                "%d within 6 m of the player; nearest fellow soldier: median %.2f m, closest "
                "%.2f m, %d nearer than 1 m (agents touch at 1 m)",
                arena.nearPlayer, arena.nearestMedian, arena.nearestMin, arena.overlapping);
  spacing[n] = line;
  double total = 0.0, cpu = 0.0;
  for (auto _ : state) {
    const double c0 = threadSeconds();
    auto t0 = std::chrono::steady_clock::now();
    arena.e.runFrame(1.0 / 60.0);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu += threadSeconds() - c0;
  }
  frameSeconds[n] = total / static_cast<double>(state.iterations());
  frameCpuSeconds[n] = cpu / static_cast<double>(state.iterations());
  state.counters["us_per_soldier"] = frameSeconds[n] * 1e6 / n;
}
BENCHMARK(BM_SoldierFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The soldiers' per-frame step alone, called directly between frames (the crowd, the animators and
// the physics step do not run inside the timed part).
void BM_SoldierLogic(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Arena arena(n);
  double total = 0.0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (auto* s : arena.soldiers)
      if (!s->isDestroyed()) s->update();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    arena.e.runFrame(1.0 / 60.0);
    state.ResumeTiming();
  }
  logicSeconds[n] = total / static_cast<double>(state.iterations());
  state.counters["us_per_soldier"] = logicSeconds[n] * 1e6 / n;
}
BENCHMARK(BM_SoldierLogic)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  auto at = [](const std::map<int, double>& m, int n) {
    auto it = m.find(n);
    return it == m.end() ? 0.0 : it->second;
  };
  for (int n : {10, 100, 1000})
    if (double f = at(frameSeconds, n); f > 0)
      std::printf("%4d soldiers: %.3f ms a frame, %.2f us per soldier\n", n, f * 1e3, f * 1e6 / n);
  const double f100 = at(frameSeconds, 100), f1000 = at(frameSeconds, 1000);
  for (const auto& [n, w] : warmUps)
    std::printf(
        "%4d soldiers: warm-up until %d of %d had reached their fighting position and "
        "fired (%.1f s of game time)\n",
        n, w.first, n, w.second);
  for (const auto& [n, line] : spacing)
    std::printf("%4d soldiers in place: %s\n", n, line.c_str());
  if (f100 > 0) std::printf("100 soldiers: %.3f ms a frame (target < 0.5 ms)\n", f100 * 1e3);
  if (f100 > 0 && f1000 > 0)
    std::printf("1000 / 100 soldiers: %.2fx (target <= 10x)\n", f1000 / f100);
  const double c100 = at(frameCpuSeconds, 100), c1000 = at(frameCpuSeconds, 1000);
  if (c100 > 0) std::printf("in processor time: 100 soldiers %.3f ms a frame", c100 * 1e3);
  if (c100 > 0 && c1000 > 0) std::printf(", 1000 / 100 soldiers %.2fx", c1000 / c100);
  if (c100 > 0) std::printf("\n");
  for (int n : {100, 1000})
    if (double l = at(logicSeconds, n), f = at(frameSeconds, n); l > 0 && f > 0)
      std::printf("%4d soldiers: own logic %.1f%% of the frame (target < 10%%)\n", n,
                  100.0 * l / f);
  benchmark::Shutdown();
  return 0;
}
