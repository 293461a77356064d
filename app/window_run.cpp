// The game in a desktop window: real time, real input, sound through SDL.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>

#include "app/headless_run.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "game/scenes/game_setup.h"
#include "render/game_view.h"
#include "render/sdl_audio_backend.h"
#include "render/window.h"

namespace app {

namespace {

// A stall (a breakpoint, a dragged window) must not turn into one huge step.
constexpr double kMaxFrameSeconds = 0.1;

}  // namespace

int runWindow(const RunOptions& opt) {
  std::string why;
  std::unique_ptr<render::Window> window = render::Window::open(render::WindowConfig{}, &why);
  if (!window) {
    std::cerr << "cannot open a window (" << why << "); running headless\n";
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
  e.trace().setKeepEvents(false);  // the file and the echo have them; a long session stays flat
  if (!opt.tracePath.empty() && !e.trace().openFile(opt.tracePath)) {
    std::cerr << "cannot write the trace to " << opt.tracePath << "\n";
    return 2;
  }
  if (!opt.quiet)
    e.trace().setEcho([](const engine::TraceEvent& ev) { std::cout << ev.toJson() << "\n"; });
  game::installGame(e, game::GameSetup{opt.prefsPath});
  if (auto* audio = e.system<engine::AudioSystem>())
    audio->setBackend(std::make_unique<render::SdlAudioBackend>());

  render::GameView view(*window);
  auto* device = e.system<engine::DeviceService>();
  view.pumpEvents(e);  // the screen size reaches the input system before the first build
  e.loadSceneNow(0);
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  while (view.pumpEvents(e)) {
    const Clock::time_point now = Clock::now();
    const double dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameSeconds);
    last = now;
    e.runFrame(dt);
    if (device && device->quitRequested()) break;
    view.drawFrame(e, static_cast<float>(e.time().deltaTime));
    view.swap();
  }
  return 0;
}

}  // namespace app
