// The whole campaign autoplayed headless from fresh preferences, in a child process so that its
// peak resident memory is its own: game seconds played per real second (the whole run and the
// levels alone), real seconds per level, peak memory. Targets: at least 500 game seconds per real
// second for the whole run and 800 in the levels, peak under 64 MB. The baseline is the same child
// running the start-up scene alone for as many frames.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/autoplay/autoplay_bot.h"
#include "engine/core/engine.h"
#include "game/scenes/game_setup.h"

namespace {

constexpr uint64_t kSeed = 1;

struct ChildResult {
  double gameSeconds = 0;       // in levels
  double levelRealSeconds = 0;  // in levels
  double realSeconds = 0;       // the whole run
  double frames = 0;
  double levels = 0;
  double completed = 0;
  double peakRssMb = 0;
  bool ok = false;
};

// Runs `work` in a child process; it writes its numbers to the pipe. The peak memory comes from
// the child's resource usage.
template <class Work>
ChildResult inChild(Work work) {
  ChildResult r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    ChildResult c = work();
    const ssize_t n = write(fds[1], &c, sizeof c);
    _exit(n == static_cast<ssize_t>(sizeof c) ? 0 : 1);
  }
  close(fds[1]);
  const ssize_t n = pid > 0 ? read(fds[0], &r, sizeof r) : 0;
  close(fds[0]);
  int status = 0;
  rusage usage{};
  if (pid > 0) wait4(pid, &status, 0, &usage);
  r.ok = pid > 0 && n == static_cast<ssize_t>(sizeof r) && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
  r.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return r;
}

std::string freshPrefsFile() {
  const auto path = std::filesystem::temp_directory_path() /
                    ("bench_autoplay_" + std::to_string(getpid()) + ".db");
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return path.string();
}

ChildResult campaign() {
  ChildResult c;
  const std::string prefs = freshPrefsFile();
  {
    engine::Engine e(engine::Engine::Config{kSeed, true});
    game::installGame(e, game::GameSetup{prefs, /*feedUrl=*/{}});
    app::autoplay::AutoplayBot bot(e, app::autoplay::AutoplayPlan{{}, 3, kSeed});
    const auto start = std::chrono::steady_clock::now();
    e.loadSceneNow(0);
    while (!bot.finished()) {
      bot.beforeFrame();
      e.runFrame(1.0 / 60.0);
      bot.afterFrame();
      ++c.frames;
    }
    c.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& a : bot.report().attempts) {
      c.gameSeconds += a.gameSeconds;
      c.levelRealSeconds += a.realSeconds;
    }
    c.levels = static_cast<double>(bot.report().chosenLevels.size());
    c.completed = static_cast<double>(bot.report().completedLevels.size());
  }
  std::error_code ec;
  std::filesystem::remove(prefs, ec);
  return c;
}

ChildResult startUpScreenOnly(double frames) {
  ChildResult c;
  engine::Engine e(engine::Engine::Config{kSeed, true});
  game::installGame(e, game::GameSetup{});
  const auto start = std::chrono::steady_clock::now();
  e.loadSceneNow(0);
  // The start-up screen would move on after 6 s: hold it by loading it again.
  for (double i = 0; i < frames; ++i) {
    if (static_cast<long>(i) % 300 == 299) e.loadSceneNow(0);
    e.runFrame(1.0 / 60.0);
  }
  c.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  c.frames = frames;
  return c;
}

void BM_AutoplayCampaign(benchmark::State& state) {
  ChildResult run;
  for (auto _ : state) {
    run = inChild(campaign);
    state.SetIterationTime(run.realSeconds);
  }
  if (!run.ok) {
    state.SkipWithError("the campaign child failed");
    return;
  }
  const ChildResult base = inChild([&] { return startUpScreenOnly(run.frames); });
  state.counters["levels"] = run.levels;
  state.counters["completed"] = run.completed;
  // The whole run counts its virtual frames (menus, insertions and loading screens included);
  // the levels count their own scaled time.
  state.counters["campaign_game_s_per_real_s"] = run.frames / 60.0 / run.realSeconds;
  state.counters["level_game_s_per_real_s"] =
      run.levelRealSeconds > 0 ? run.gameSeconds / run.levelRealSeconds : 0;
  state.counters["real_s_per_level"] = run.realSeconds / std::max(1.0, run.levels);
  state.counters["peak_rss_mb"] = run.peakRssMb;
  state.counters["baseline_peak_rss_mb"] = base.peakRssMb;
  state.counters["frame_cost_vs_baseline"] =
      base.realSeconds > 0 ? run.realSeconds / base.realSeconds : 0;
}

BENCHMARK(BM_AutoplayCampaign)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
