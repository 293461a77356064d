// The game in a desktop window: real time, real input, sound through SDL. A scenario given with
// --window runs here at the window's pace, with screenshots of what is on screen.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "app/combat_reader.h"
#include "app/game_session.h"
#include "app/headless_run.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/scenario/scenario_runner.h"
#include "render/desktop_links.h"
#include "render/game_view.h"
#include "render/screenshot.h"
#include "render/sdl_audio_backend.h"
#include "render/window.h"

namespace app {

namespace {

// A stall (a breakpoint, a dragged window) must not turn into one huge step.
constexpr double kMaxFrameSeconds = 0.1;

using Clock = std::chrono::steady_clock;

// One real-time frame: events, the session's step, drawing, the paced swap.
class WindowLoop {
 public:
  WindowLoop(render::Window& window, GameSession& session)
      : window_(window), session_(session), view_(window) {
    view_.setCombatSource(CombatReader{});
  }

  // The screen size reaches the input system before the first scene is built (a replay's comes
  // from its file).
  void prime() { view_.pumpEvents(session_.engine(), !session_.replaying()); }

  // False once the window was closed or the run is over.
  bool frame() {
    engine::Engine& e = session_.engine();
    // A replay brings its own input and steps; the window only shows them.
    const bool replay = session_.replaying();
    if (!view_.pumpEvents(e, !replay)) return false;
    const Clock::time_point now = Clock::now();
    // Whole nanoseconds: a recording writes such a step in a dozen characters.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - last_).count();
    const double dt =
        replay ? session_.replayStep() : std::min(static_cast<double>(ns) / 1e9, kMaxFrameSeconds);
    last_ = now;
    if (!session_.frame(dt)) return false;
    // A replay runs unshown, as fast as it goes, up to the frame it is watched from.
    if (replay && e.time().frameCount < session_.replayWatchFrom()) return true;
    if (view_.drawFrame(e, static_cast<float>(e.time().deltaTime)))
      view_.swap();
    else
      window_.pace();
    if (replay) keepRecordedPace(dt);
    return true;
  }

  // Holds a replay to the time its frames took when recorded.
  void keepRecordedPace(double dt) {
    if (!pacing_) {
      pacing_ = true;
      paceStart_ = Clock::now();
      paced_ = 0;
      return;
    }
    paced_ += dt;
    std::this_thread::sleep_until(paceStart_ + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(paced_)));
  }

  // Draws the current state again, without a step, and writes it as PNG.
  bool screenshot(const std::string& path, std::string& error) {
    view_.drawFrame(session_.engine(), 0.f, true);
    const render::Pixels pixels = render::readBackBuffer(window_.width(), window_.height());
    view_.swap();
    if (!render::writePng(path, pixels)) {
      error = "cannot write " + path;
      return false;
    }
    return true;
  }

 private:
  render::Window& window_;
  GameSession& session_;
  render::GameView view_;
  Clock::time_point last_ = Clock::now();
  bool pacing_ = false;
  Clock::time_point paceStart_;
  double paced_ = 0;
};

// What a scenario in the window adds: frames at the window's pace, and screenshots.
void prepareScenario(engine::ScenarioRunner& runner, WindowLoop& loop, GameSession& session) {
  engine::Engine& e = session.engine();
  // The engine's own clock, which the trace's `t` shows: real time, except that a stalled frame
  // counts at most kMaxFrameSeconds.
  runner.setClock([&e] { return e.time().wallTime; });
  runner.setFrameFunction([&loop, &session] {
    if (loop.frame()) return;
    // The runner cannot be unwound from inside a step; the scenario simply did not hold.
    std::cout << "scenario FAILED: " << session.options().scenarioPath
              << " (the window was closed)\n";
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
  GameSession session(opt, RunKind::Window);
  if (!session.open()) return session.exitStatus();
  if (auto* audio = session.engine().system<engine::AudioSystem>())
    audio->setBackend(std::make_unique<render::SdlAudioBackend>());
  render::installDesktopLinks(session.engine());

  WindowLoop loop(*window, session);
  loop.prime();
  if (!opt.scenarioPath.empty())
    return session.runScenario(
        [&](engine::ScenarioRunner& runner) { prepareScenario(runner, loop, session); });

  if (!opt.quiet)
    std::cout << "commando: window " << window->width() << "x" << window->height() << " at up to "
              << window->frameRate() << " frames a second; close it to quit"
              << (opt.verbose ? "" : " (--verbose or --trace FILE for the trace)") << "\n";
  session.begin();
  while (loop.frame()) {
  }
  return session.finish();
}

}  // namespace app
