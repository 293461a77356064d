// Game time per wall second of the real gameplay scene on every level of data/levels.json: 120 s
// of play headless, calm (soldiers as the level places them) and with every soldier alerted and
// the player kept alive. Targets: every level alerted at least 1000x real time; level 0 calm at
// least 4000x. Scene preparation (navmesh bake or cache) is outside the timed part. With
// --benchmark_repetitions=N the table shows the median of the N runs of each cell: on a shared
// machine single runs can differ by half.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/gameplay_run.h"

namespace {

constexpr double kGameSeconds = 120.0;
constexpr double kAlertedTarget = 1000.0;
constexpr double kCalmLevel0Target = 4000.0;

struct Row {
  int soldiers = 0;
  std::vector<double> calm, alerted;  // times real time, one per run
};

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}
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
  (alerted ? rows[level].alerted : rows[level].calm).push_back(speed);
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
  // A cell that did not run (a filter left it out) is blank and the verdict says so.
  auto cell = [](const std::vector<double>& runs) {
    char text[32] = "";
    if (!runs.empty()) std::snprintf(text, sizeof(text), "%.0fx", median(runs));
    return std::string(text);
  };
  bool met = true, complete = static_cast<int>(rows.size()) == levels;
  size_t runs = 0;
  for (const auto& [level, r] : rows) {
    std::printf("| %d (%d) | %s | %s |\n", level, r.soldiers, cell(r.calm).c_str(),
                cell(r.alerted).c_str());
    complete = complete && !r.alerted.empty() && (level != 0 || !r.calm.empty());
    runs = std::max({runs, r.calm.size(), r.alerted.size()});
    if (!r.alerted.empty() && median(r.alerted) < kAlertedTarget) met = false;
    if (level == 0 && !r.calm.empty() && median(r.calm) < kCalmLevel0Target) met = false;
  }
  if (runs > 1) std::printf("(median of %zu runs a cell)\n", runs);
  std::printf("targets (alerted >= %.0fx on every level, calm level 0 >= %.0fx): %s\n",
              kAlertedTarget, kCalmLevel0Target,
              !met       ? "NOT met"
              : complete ? "met"
                         : "met by the runs above; not every level ran");
  benchmark::Shutdown();
  return 0;
}
