#include "app/headless_run.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/first_scene.h"
#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/trace_count.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/scenario_steps.h"

namespace app {

std::string defaultPrefsPath() {
  namespace fs = std::filesystem;
  fs::path base;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
    base = x;
  else if (const char* h = std::getenv("HOME"); h && *h)
    base = fs::path(h) / ".local" / "share";
  else
    base = fs::temp_directory_path();
  return (base / "commando" / "prefs.db").string();
}

int runHeadless(const RunOptions& opt) {
  if (opt.freshPrefs) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"})
      std::filesystem::remove(opt.prefsPath + suffix, ec);
  }
  engine::Engine e(engine::Engine::Config{opt.seed, true});
  // A long run would hold every event in memory; the scenario's trace counts are watched from the
  // first event instead (a file that cannot be read is reported when the scenario runs). The
  // autoplay bot still reads the kept events.
  if (std::string text; !opt.scenarioPath.empty()) {
    std::ostringstream unused;
    if (engine::ScenarioRunner::readFile(opt.scenarioPath, text, unused))
      engine::watchTraceCounts(e.trace(), text);
  }
  if (!opt.autoplay.enabled) e.trace().setKeepEvents(false);
  if (!opt.tracePath.empty() && !e.trace().openFile(opt.tracePath)) {
    std::cerr << "cannot write the trace to " << opt.tracePath << "\n";
    return 2;
  }
  bool echo = !opt.quiet && opt.scenarioPath.empty();
  if (echo)
    e.trace().setEcho([](const engine::TraceEvent& ev) { std::cout << ev.toJson() << "\n"; });
  game::installGame(e, game::GameSetup{opt.prefsPath});

  if (opt.autoplay.enabled) return autoplay::runHeadlessAutoplay(e, opt.autoplay, opt.seed);
  if (!opt.scenarioPath.empty()) {
    engine::ScenarioRunner runner(e);
    game::addGameScenarioSteps(runner);
    e.loadSceneNow(0);
    bool ok = runner.runFile(opt.scenarioPath, std::cerr);
    std::cout << (ok ? "scenario passed: " : "scenario FAILED: ") << opt.scenarioPath << "\n";
    // A file that is not a scenario is a usage error, like a bad option.
    if (!ok && runner.badInput()) return 2;
    return ok ? 0 : 1;
  }

  e.loadSceneNow(firstScene(e, opt));
  long frames = std::lround(opt.seconds * 60.0);
  auto* device = e.system<engine::DeviceService>();
  for (long i = 0; i < frames; ++i) {
    e.runFrame(1.0 / 60.0);
    if (device && device->quitRequested()) break;
  }
  return 0;
}

#ifndef COMMANDO_HAS_WINDOW
int runWindow(const RunOptions& opt) {
  return runHeadless(opt);
}
#endif

}  // namespace app
