// The game in a browser page: the browser's frame callback drives the loop, so everything the
// loop needs lives on the heap (main returns once the loop is handed over). The page tells the
// game when it is hidden (the game pauses) and when the WebGL context is lost and restored (the
// renderers are rebuilt while the engine, and with it the level, carries on).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/browser/browser_game.h"
#include "app/combat_reader.h"
#include "app/game_session.h"
#include "app/headless_run.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/device.h"
#include "render/desktop_links.h"
#include "render/game_view.h"
#include "render/sdl_audio_backend.h"
#include "render/window.h"

extern "C" {
// web/glue/page_library.js
void commando_page_open_tab(const char* url);
void commando_page_started(int width, int height);
}

namespace app {

namespace {

// A hidden tab gets no frames; coming back must not turn into one huge step.
constexpr double kMaxFrameSeconds = 0.1;

struct BrowserGame {
  std::unique_ptr<render::Window> window;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<render::GameView> view;  // null while the WebGL context is lost
  double lastMs = 0;
  bool contextLost = false;
  std::vector<float> workMs;  // each frame's step and drawing, for bench/web_frame_times.js
};

constexpr std::size_t kKeptFrameTimes = 4096;

BrowserGame* game = nullptr;

void makeView(BrowserGame& g) {
  g.view = std::make_unique<render::GameView>(*g.window);
  g.view->setCombatSource(CombatReader{});
}

void frame(void*) {
  BrowserGame& g = *game;
  engine::Engine& e = g.session->engine();
  const double now = emscripten_get_now();
  const double dt = std::min((now - g.lastMs) / 1000.0, kMaxFrameSeconds);
  g.lastMs = now;
  if (g.view)
    g.view->pumpEvents(e);
  else
    g.window->pumpEvents(e.system<engine::InputSystem>());
  if (!g.session->frame(dt)) {
    // The run is over (the bot finished, or the game quit): the page keeps its last picture.
    emscripten_cancel_main_loop();
    g.session->finish();
    return;
  }
  // The page draws what the frame callback left in the canvas; there is no swap to wait for.
  if (g.view && !g.contextLost) g.view->drawFrame(e, static_cast<float>(e.time().deltaTime));
  if (g.workMs.size() < kKeptFrameTimes)
    g.workMs.push_back(static_cast<float>(emscripten_get_now() - now));
}

}  // namespace

engine::Engine* browserEngine() {
  return game ? &game->session->engine() : nullptr;
}

std::vector<float> takeFrameWorkTimes() {
  return game ? std::exchange(game->workMs, {}) : std::vector<float>{};
}

int runWindow(const RunOptions& opt) {
  if (!opt.scenarioPath.empty()) {
    std::cerr << "commando: scenarios run headless (node commando-node.js --scenario FILE)\n";
    return 2;
  }
  std::string why;
  render::WindowConfig config;
  config.vsync = false;  // the browser's frame callback paces the loop
  auto g = std::make_unique<BrowserGame>();
  g->window = render::Window::open(config, &why);
  if (!g->window) {
    std::cerr << "commando: cannot start WebGL2 (" << why << ")\n";
    return 2;
  }
  g->session = std::make_unique<GameSession>(opt, RunKind::Browser);
  if (!g->session->open()) return g->session->exitStatus();
  engine::Engine& e = g->session->engine();
  if (auto* audio = e.system<engine::AudioSystem>())
    audio->setBackend(std::make_unique<render::SdlAudioBackend>());
  render::installDesktopLinks(e);
  // Outside links open a new tab that cannot reach back into the game's page.
  if (auto* device = e.system<engine::DeviceService>())
    device->setUrlHandler(
        [](std::string_view url) { commando_page_open_tab(std::string(url).c_str()); });
  makeView(*g);
  g->view->pumpEvents(e);  // the canvas size reaches the input system before the first scene
  g->session->begin();
  g->lastMs = emscripten_get_now();
  commando_page_started(g->window->width(), g->window->height());
  game = g.release();
  // Returns at once: from here on the browser calls frame() before each repaint.
  emscripten_set_main_loop_arg(frame, nullptr, 0, 0);
  return 0;
}

}  // namespace app

extern "C" {

// A hidden tab or a locked screen pauses the game as an advert over it would, until it shows again.
EMSCRIPTEN_KEEPALIVE void commando_page_visible(int visible) {
  if (app::game) app::game->session->engine().setApplicationPaused("background", visible == 0);
}

EMSCRIPTEN_KEEPALIVE void commando_context_lost() {
  if (!app::game) return;
  app::game->contextLost = true;
  // The GL objects went with the context; deleting them now is a no-op the browser allows.
  app::game->view.reset();
}

EMSCRIPTEN_KEEPALIVE void commando_context_restored() {
  if (!app::game) return;
  app::game->contextLost = false;
  app::makeView(*app::game);
}

}  // extern "C"
