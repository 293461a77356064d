// What drawing a fight costs. The benchmarks draw one fixed frame of level 11 (the eleventh tile
// of the level list) offscreen (SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise;
// with Mesa's software rasteriser on one thread unless LP_NUM_THREADS says otherwise):
// the alerted soldiers in front of the player, rain falling, the weapon in the hand and the HUD,
// against an empty frame as the baseline. They report per frame the real time (GPU work waited
// for), the process's CPU time (with software OpenGL the rasteriser's threads are in it) and
// the draw calls. Target: the fight frame at most half its first measured CPU time.
//
// `bench_render --window-fight SECONDS` instead plays the same fight in a real window at the
// window's pace (run it under xvfb-run) and prints the frame times: median, 99th percentile,
// worst, frames a second and the cores busy. `bench_render --frame-png FILE` writes the fixed
// frame as PNG.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/combat_reader.h"
#include "bench/gameplay_run.h"
#include "engine/core/engine.h"
#include "game/enemies/weather_changer.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/player/input_control.h"
#include "kits/fps/weapon_manager.h"
#include "render/game_view.h"
#include "render/screenshot.h"
#include "render/window.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kLevel = 10;  // level 11 on the level list

double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Level 11 a few seconds into the fight: every soldier alerted and coming, the rain on, the
// objective panel closed, the player turned toward the nearest soldier.
class Fight {
 public:
  Fight() : run_(kLevel, true) {
    engine::Engine& e = *run_.e;
    if (auto* gc = e.findObjectOfType<game::GameplayController>())
      gc->_levelObjectivePanel.setActive(false);
    if (auto* weather = e.findObjectOfType<game::WeatherChanger>()) {
      weather->effect1.setActive(true);  // what "Rain" does
      weather->effect2.setActive(false);
      weather->effect3.setActive(false);
    }
  }
  engine::Engine& engine() { return *run_.e; }

  // Aims `side` metres beside the nearest living soldier's chest (0: at it).
  void aimNearest(float side) {
    engine::Engine& e = engine();
    GameObject view = e.find("Player/Main Camera");
    if (!view.valid()) return;
    const Vec3 eye = view.position();
    float best = 1e9f;
    Vec3 target = eye + Vec3(0.f, 0.f, 10.f);
    for (auto* s : e.findObjectsOfType<game::TerroristAI>()) {
      if (s->isDead) continue;
      const Vec3 at = s->gameObject().position() + Vec3(0.f, 1.2f, 0.f);
      const float d = engine::length(at - eye);
      if (d < best) best = d, target = at;
    }
    Vec3 to = target - eye;
    const Vec3 across = glm::normalize(glm::cross(Vec3(0.f, 1.f, 0.f), to));
    to += across * side;
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    const float pitch = glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
    view.parent().setLocalRotation(engine::angleAxis(yaw, engine::kUp));
    view.setLocalRotation(engine::angleAxis(-pitch, engine::kRight));
  }

  // Holds the trigger with rounds to spare (aimed beside the soldiers, so the fight goes on).
  void fire(bool on) {
    engine::Engine& e = engine();
    if (auto* weapons = e.findObjectOfType<kits::WeaponManager>())
      for (auto& slot : weapons->slots)
        slot.reserve = std::max(slot.reserve, 1000);
    if (auto* input = e.findObjectOfType<game::InputControl>()) input->Fire_UI(on);
  }

 private:
  benchrun::GameplayRun run_;
};

struct Offscreen {
  std::unique_ptr<render::Window> window;
  std::unique_ptr<render::GameView> view;
  std::unique_ptr<Fight> fight;
  std::string error;

  Offscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Mesa's software rasteriser on the drawing thread alone: the CPU time is then the frame's
    // whole work, steady however busy the machine's other cores are.
    setenv("LP_NUM_THREADS", "0", 0);
    render::WindowConfig config;
    config.offscreen = true;
    window = render::Window::open(config, &error);
    if (!window) return;
    fight = std::make_unique<Fight>();
    view = std::make_unique<render::GameView>(*window);
    view->setCombatSource(app::CombatReader{});
    engine::Engine& e = fight->engine();
    view->pumpEvents(e);
    // Into the fight, drawing every frame so the rain is falling in full when it stops.
    for (int i = 0; i < 240; ++i) {
      fight->aimNearest(0.f);
      e.runFrame(1.0 / 60.0);
      view->drawFrame(e, 1.f / 60.f, true);
    }
  }
  static Offscreen& get() {
    static Offscreen o;
    return o;
  }
};

void report(benchmark::State& state, double cpu, long frames, int drawCalls) {
  state.counters["cpu_ms"] = benchmark::Counter(1e3 * cpu / static_cast<double>(frames));
  state.counters["draw_calls"] = drawCalls;
}

// The baseline: a frame with nothing in it but the clear and the swap-ready back buffer.
void BM_EmptyFrame(benchmark::State& state) {
  Offscreen& o = Offscreen::get();
  if (!o.window) {
    state.SkipWithError(o.error.c_str());
    return;
  }
  engine::Engine empty;
  empty.makeCurrent();
  empty.runFrame(1.0 / 60.0);
  render::GameView& view = *o.view;
  view.setCombatSource({});
  const double cpu0 = processSeconds();
  long frames = 0;
  for (auto _ : state) {
    view.drawFrame(empty, 0.f, true);
    view.finish();
    ++frames;
  }
  report(state, processSeconds() - cpu0, frames, view.drawCalls());
  view.setCombatSource(app::CombatReader{});
  o.fight->engine().makeCurrent();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The fight frame, drawn again and again as it stands (no step, no particle moves).
void BM_FightFrame(benchmark::State& state) {
  Offscreen& o = Offscreen::get();
  if (!o.window) {
    state.SkipWithError(o.error.c_str());
    return;
  }
  engine::Engine& e = o.fight->engine();
  e.makeCurrent();
  // The weather again in full (the particles live in the renderer, not in the scene).
  for (int i = 0; i < 90; ++i)
    o.view->drawFrame(e, 1.f / 60.f, true);
  const double cpu0 = processSeconds();
  long frames = 0;
  for (auto _ : state) {
    o.view->drawFrame(e, 0.f, true);
    o.view->finish();
    ++frames;
  }
  report(state, processSeconds() - cpu0, frames, o.view->drawCalls());
  const render::SceneStats& s = o.view->scene().lastStats();
  state.counters["meshes"] = s.meshes;
  state.counters["particles"] = s.particles;
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return v[i];
}

// The fight in real time in a real window: the engine steps by the real time passed, as the game
// does, the player turns to the nearest soldier and fires beside it in bursts.
int windowFight(double seconds) {
  std::string why;
  std::unique_ptr<render::Window> window = render::Window::open(render::WindowConfig{}, &why);
  if (!window) {
    std::fprintf(stderr, "bench_render: no window (%s)\n", why.c_str());
    return 2;
  }
  Fight fight;
  render::GameView view(*window);
  view.setCombatSource(app::CombatReader{});
  engine::Engine& e = fight.engine();
  using Clock = std::chrono::steady_clock;
  std::vector<double> times;
  Clock::time_point last = Clock::now();
  const Clock::time_point start = last;
  double cpuStart = processSeconds();
  int frame = 0;
  while (std::chrono::duration<double>(Clock::now() - start).count() < seconds + 1.0) {
    const Clock::time_point now = Clock::now();
    const double dt = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
    last = now;
    // The first second settles (shaders, first uploads) and is not counted.
    if (std::chrono::duration<double>(now - start).count() >= 1.0) {
      if (times.empty()) cpuStart = processSeconds();
      times.push_back(dt * 1e3);
    }
    if (!view.pumpEvents(e)) break;
    fight.aimNearest(2.5f);
    fight.fire(frame % 90 < 30);
    e.runFrame(dt);
    if (view.drawFrame(e, static_cast<float>(e.time().deltaTime)))
      view.swap();
    else
      window->pace();
    ++frame;
  }
  if (times.size() < 2) return 1;
  times.erase(times.begin());  // the gap before the first counted frame
  double total = 0.0;
  for (double t : times)
    total += t;
  const double cpu = processSeconds() - cpuStart;
  std::printf(
      "window fight, level %d, %zu frames in %.1f s: %.1f frames a second, frame time median "
      "%.1f ms, p99 %.1f ms, worst %.1f ms, %.2f cores busy, %d draw calls\n",
      kLevel + 1, times.size(), total / 1e3, 1e3 * static_cast<double>(times.size()) / total,
      percentile(times, 0.5), percentile(times, 0.99), percentile(times, 1.0), cpu / (total / 1e3),
      view.drawCalls());
  return 0;
}

// Writes the fixed fight frame as PNG, to look at.
int writeFrame(const char* path) {
  Offscreen& o = Offscreen::get();
  if (!o.window) {
    std::fprintf(stderr, "bench_render: no window (%s)\n", o.error.c_str());
    return 2;
  }
  o.view->drawFrame(o.fight->engine(), 0.f, true);
  return render::writePng(path, render::readBackBuffer(o.window->width(), o.window->height())) ? 0
                                                                                               : 1;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--window-fight") == 0) return windowFight(std::atof(argv[i + 1]));
    if (std::strcmp(argv[i], "--frame-png") == 0) return writeFrame(argv[i + 1]);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
