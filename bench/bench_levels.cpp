// Game time per wall second of the real gameplay scene on every level of data/levels.json: 120 s
// of play headless, calm (soldiers as the level places them) and with every soldier alerted and
// the player kept alive. Targets: every level alerted at least 500x real time; level 0 calm at
// least 1000x. Scene preparation (navmesh bake or cache) is outside the timed part.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>

#include "bench/gameplay_run.h"

namespace {

constexpr double kGameSeconds = 120.0;
constexpr double kAlertedTarget = 500.0;
constexpr double kCalmLevel0Target = 1000.0;

struct Row {
  int soldiers = 0;
  double calm = 0.0, alerted = 0.0;  // times real time
};
std::map<int, Row> rows;

void BM_Level(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const bool alerted = state.range(1) != 0;
  double speed = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    benchrun::GameplayRun run(level, alerted);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    run.frames(static_cast<long>(kGameSeconds * 60.0));
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    speed = kGameSeconds / wall;
    rows[level].soldiers = run.soldiers;
  }
  (alerted ? rows[level].alerted : rows[level].calm) = speed;
  state.counters["times_real_time"] = speed;
}

}  // namespace

int main(int argc, char** argv) {
  const int levels = benchrun::levelCount();
  for (int level = 0; level < levels; ++level)
    for (int alerted : {0, 1})
      benchmark::RegisterBenchmark(alerted ? "BM_Level/alerted" : "BM_Level/calm", BM_Level)
          ->Args({level, alerted})
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n| level (soldiers) | calm, times real time | all alerted, player kept alive |\n");
  std::printf("|---|---|---|\n");
  bool met = true;
  for (const auto& [level, r] : rows) {
    std::printf("| %d (%d) | %.0fx | %.0fx |\n", level, r.soldiers, r.calm, r.alerted);
    if (r.alerted > 0 && r.alerted < kAlertedTarget) met = false;
    if (level == 0 && r.calm > 0 && r.calm < kCalmLevel0Target) met = false;
  }
  std::printf("targets (alerted >= %.0fx on every level, calm level 0 >= %.0fx): %s\n",
              kAlertedTarget, kCalmLevel0Target, met ? "met" : "NOT met");
  benchmark::Shutdown();
  return 0;
}
