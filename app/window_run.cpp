// The game in a desktop window: real time, real input, sound through SDL. A scenario given with
// --window runs here at the window's pace, with screenshots of what is on screen.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "app/autoplay/autoplay_bot.h"
#include "app/combat_reader.h"
#include "app/first_scene.h"
#include "app/headless_run.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/trace_count.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/scenario_steps.h"
#include "kits/adsdk/ad_platform.h"
#include "render/game_view.h"
#include "render/screenshot.h"
#include "render/sdl_audio_backend.h"
#include "render/window.h"

namespace app {

namespace {

// A stall (a breakpoint, a dragged window) must not turn into one huge step.
constexpr double kMaxFrameSeconds = 0.1;

using Clock = std::chrono::steady_clock;

// One real-time frame: events, the engine step, drawing, the paced swap.
class WindowLoop {
 public:
  WindowLoop(render::Window& window, engine::Engine& e) : window_(window), e_(e), view_(window) {
    view_.setCombatSource(CombatReader{});
  }

  // The screen size reaches the input system before the first scene is built.
  void prime() { view_.pumpEvents(e_); }

  // False once the window was closed or the game asked to quit.
  bool frame() {
    if (!view_.pumpEvents(e_)) return false;
    const Clock::time_point now = Clock::now();
    const double dt =
        std::min(std::chrono::duration<double>(now - last_).count(), kMaxFrameSeconds);
    last_ = now;
    if (beforeStep) beforeStep();
    e_.runFrame(dt);
    if (afterStep) afterStep();
    auto* device = e_.system<engine::DeviceService>();
    if (device && device->quitRequested()) return false;
    if (view_.drawFrame(e_, static_cast<float>(e_.time().deltaTime)))
      view_.swap();
    else
      window_.pace();
    return true;
  }

  // Draws the current state again, without a step, and writes it as PNG.
  bool screenshot(const std::string& path, std::string& error) {
    view_.drawFrame(e_, 0.f, true);
    const render::Pixels pixels = render::readBackBuffer(window_.width(), window_.height());
    view_.swap();
    if (!render::writePng(path, pixels)) {
      error = "cannot write " + path;
      return false;
    }
    return true;
  }

  // Around each engine step (the autoplay bot's turn).
  std::function<void()> beforeStep;
  std::function<void()> afterStep;

 private:
  render::Window& window_;
  engine::Engine& e_;
  render::GameView view_;
  Clock::time_point last_ = Clock::now();
};

int runScenarioInWindow(WindowLoop& loop, engine::Engine& e, const RunOptions& opt) {
  engine::ScenarioRunner runner(e);
  game::addGameScenarioSteps(runner);
  // The engine's own clock, which the trace's `t` shows: real time, except that a stalled frame
  // counts at most kMaxFrameSeconds.
  runner.setClock([&e] { return e.time().wallTime; });
  runner.setFrameFunction([&loop, &opt] {
    if (loop.frame()) return;
    // The runner cannot be unwound from inside a step; the scenario simply did not hold.
    std::cout << "scenario FAILED: " << opt.scenarioPath << " (the window was closed)\n";
    std::exit(1);
  });
  runner.addStep("screenshot", [&loop](engine::ScenarioContext& ctx, const engine::StepArgs& a) {
    if (a.size() != 1) {
      ctx.expected = "screenshot FILE";
      ctx.found = a.empty() ? "no arguments" : "more than one";
      ctx.badInput = true;
      return false;
    }
    std::string error;
    if (loop.screenshot(a[0], error)) return true;
    ctx.expected = "a PNG written";
    ctx.found = error;
    return false;
  });
  e.loadSceneNow(0);
  const bool ok = runner.runFile(opt.scenarioPath, std::cerr);
  std::cout << (ok ? "scenario passed: " : "scenario FAILED: ") << opt.scenarioPath << "\n";
  if (!ok && runner.badInput()) return 2;
  return ok ? 0 : 1;
}

}  // namespace

int runWindow(const RunOptions& opt) {
  std::string why;
  std::unique_ptr<render::Window> window = render::Window::open(render::WindowConfig{}, &why);
  if (!window) {
    std::cerr << "commando: cannot open a window (" << why << ")";
    if (opt.window) {
      std::cerr << "\n";
      return 2;
    }
    std::cerr << "; running headless\n";
    return runHeadless(opt);
  }
  if (opt.freshPrefs) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"})
      std::filesystem::remove(opt.prefsPath + suffix, ec);
  }
  // Background loads really run in the background here; only headless runs need the same trace
  // for the same inputs.
  engine::Engine e(engine::Engine::Config{opt.seed, false});
  // The file and the echo have the events; a long session stays flat, and a scenario's trace
  // counts are watched from the first event. The autoplay bot reads the kept events.
  if (std::string text; !opt.scenarioPath.empty()) {
    std::ostringstream unused;
    if (engine::ScenarioRunner::readFile(opt.scenarioPath, text, unused))
      engine::watchTraceCounts(e.trace(), text);
  }
  if (!opt.autoplay.enabled) e.trace().setKeepEvents(false);
  if (!opt.tracePath.empty() && !e.trace().openFile(opt.tracePath)) {
    std::cerr << "commando: cannot write the trace to " << opt.tracePath << "\n";
    return 2;
  }
  if (opt.verbose)
    e.trace().setEcho([](const engine::TraceEvent& ev) { std::cout << ev.toJson() << "\n"; });
  game::installGame(e, game::GameSetup{opt.prefsPath});
  // The player closes full-screen adverts here; headless runs, and a scenario in the window, let
  // them close by themselves (or end them with a step) so one scenario serves both.
  if (auto* ads = e.system<kits::AdPlatform>()) ads->closesByItself = !opt.scenarioPath.empty();
  if (auto* audio = e.system<engine::AudioSystem>())
    audio->setBackend(std::make_unique<render::SdlAudioBackend>());

  WindowLoop loop(*window, e);
  loop.prime();
  if (!opt.scenarioPath.empty()) return runScenarioInWindow(loop, e, opt);

  if (!opt.quiet)
    std::cout << "commando: window " << window->width() << "x" << window->height() << " at up to "
              << window->frameRate() << " frames a second; close it to quit"
              << (opt.verbose ? "" : " (--verbose or --trace FILE for the trace)") << "\n";
  std::unique_ptr<autoplay::AutoplayBot> bot;
  if (opt.autoplay.enabled) {
    std::string error;
    if (!(bot = autoplay::makeBot(e, opt.autoplay, opt.seed, error))) {
      std::cerr << "commando: " << error << "\n";
      return 2;
    }
    loop.beforeStep = [&bot] {
      if (bot) bot->beforeFrame();
    };
    loop.afterStep = [&bot, &e] {
      if (!bot) return;
      bot->afterFrame();
      if (autoplay::personTookOver(e)) bot->handOver("the person at the screen took over");
    };
  }
  e.loadSceneNow(firstScene(e, opt));
  while (loop.frame()) {
    if (bot && bot->finished()) {
      const int status = autoplay::reportAndExitStatus(*bot, opt.autoplay, std::cout);
      // Handed over, the person plays on; otherwise the run is over.
      if (!bot->handedOver()) return status;
      bot.reset();
    }
  }
  return 0;
}

}  // namespace app
