// Peak resident memory of a headless run of the gameplay scene on its largest level (the layout
// with the most props), against a baseline run of an empty scene in the same process, and the
// frame cost of that scene. Target: peak under 64 MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstddef>

#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"
#include "game/gamestate/game_data.h"
#include "game/gamestate/game_manager.h"
#include "game/scenes/data_file.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/level_content.h"
#include "game/scenes/scene_list.h"
#include "game/shared/sound_controller.h"

namespace {

constexpr double kLimitMb = 64.0;
constexpr int kFrames = 600;  // 10 s of play

double peakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

int largestLevel() {
  game::LevelContent c;
  std::string error;
  if (!game::loadLevelContent(game::dataPath("levels.json"), c, error)) return 0;
  std::size_t best = 0, most = 0;
  for (std::size_t i = 0; i < c.layouts.size(); ++i) {
    const auto& l = c.layouts[i];
    const std::size_t props = l.buildings.size() + l.walls.size() + l.crates.size();
    if (props > most) most = props, best = i;
  }
  return static_cast<int>(best);
}

double runScene(int sceneIndex, int level, benchmark::State* timed) {
  game::GameData::Instance.reset();
  game::GameManager::instance.reset();
  game::SoundController::instance_.reset();
  engine::Engine e;
  e.makeCurrent();
  game::installGame(e, game::GameSetup{});
  engine::PrefsStore::setInt("TotalLevels", level + 1);
  engine::PrefsStore::setInt("SelectedLevel", level);
  e.loadSceneNow(sceneIndex);
  for (int i = 0; i < kFrames; ++i)
    e.runFrame();
  if (timed)
    for (auto _ : *timed)
      e.runFrame();
  const double peak = peakRssMb();
  game::GameData::Instance.reset();
  game::GameManager::instance.reset();
  game::SoundController::instance_.reset();
  return peak;
}

void BM_GameplaySceneMemory(benchmark::State& state) {
  const double baseline = runScene(game::kSceneStartupLoading, 0, nullptr);
  const int level = largestLevel();
  const double peak = runScene(game::kSceneGameplay, level, &state);
  state.counters["level"] = level;
  state.counters["baseline_peak_mb"] = baseline;
  state.counters["peak_rss_mb"] = peak;
  state.counters["ratio_to_baseline"] = peak / baseline;
  if (peak >= kLimitMb) state.SkipWithError("peak resident memory at or above 64 MB");
}
BENCHMARK(BM_GameplaySceneMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
