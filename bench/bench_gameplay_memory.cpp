// Memory of a one-hour headless fight: the gameplay scene on the level with the most soldiers,
// every soldier alerted and the player kept alive, in a child process of its own so that nothing
// else this program did counts. Targets: peak resident memory under 64 MB, and the peak after
// the first minute no more than 1 MB above the peak at one minute.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/gameplay_run.h"

namespace {

constexpr double kLimitMb = 64.0;
constexpr double kGrowthLimitMb = 1.0;
constexpr long kFramesPerMinute = 60 * 60;
constexpr long kMinutes = 60;

// Peak resident memory of this process so far, from the kernel's own accounting.
double peakRssMb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // kB
  return -1.0;
}

int mostSoldiersLevel() {
  int best = 0, most = -1;
  for (int level = 0; level < benchrun::levelCount(); ++level) {
    game::LevelContent c;
    std::string error;
    if (!game::loadLevelContent(game::dataPath("levels.json"), c, error)) break;
    const int n = static_cast<int>(c.layouts[static_cast<size_t>(level)].soldiers.size());
    if (n > most) most = n, best = level;
  }
  return best;
}

struct Figures {
  double atOneMinute = -1.0;
  double atEnd = -1.0;
  int level = 0;
  int soldiers = 0;
};

// The child: runs the fight and writes its figures to `fd`.
[[noreturn]] void fight(int fd) {
  Figures f;
  f.level = mostSoldiersLevel();
  {
    benchrun::GameplayRun run(f.level, true);
    f.soldiers = run.soldiers;
    run.frames(kFramesPerMinute);
    f.atOneMinute = peakRssMb();
    run.frames(kFramesPerMinute * (kMinutes - 1));
    f.atEnd = peakRssMb();
  }
  const ssize_t n = write(fd, &f, sizeof f);
  _exit(n == static_cast<ssize_t>(sizeof f) ? 0 : 1);
}

void BM_OneHourFightMemory(benchmark::State& state) {
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      fight(fds[1]);
    }
    close(fds[1]);
    Figures f;
    const ssize_t n = pid > 0 ? read(fds[0], &f, sizeof f) : -1;
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    if (n != static_cast<ssize_t>(sizeof f) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the fight's child process failed");
      return;
    }
    state.counters["level"] = f.level;
    state.counters["soldiers"] = f.soldiers;
    state.counters["peak_at_1min_mb"] = f.atOneMinute;
    state.counters["peak_mb"] = f.atEnd;
    state.counters["growth_after_1min_mb"] = f.atEnd - f.atOneMinute;
    std::printf(
        "one-hour fight on level %d (%d soldiers): peak %.1f MB (target < %.0f MB), "
        "%.2f MB above the peak at one minute (target <= %.0f MB)\n",
        f.level, f.soldiers, f.atEnd, kLimitMb, f.atEnd - f.atOneMinute, kGrowthLimitMb);
    if (f.atEnd >= kLimitMb) state.SkipWithError("peak resident memory at or above 64 MB");
    if (f.atEnd - f.atOneMinute > kGrowthLimitMb) state.SkipWithError("memory grows in the fight");
  }
}
BENCHMARK(BM_OneHourFightMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
