// What the page's tests read of the running game (web/tests/browser_test.js calls these through
// Module.ccall): a widget's place on the canvas, a scenario condition checked now, a field
// written to the trace. They only read; nothing here changes the game.
#include <emscripten/emscripten.h>

#include <sstream>
#include <string>

#include "app/browser/browser_game.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/selector.h"
#include "engine/ui/layout.h"
#include "game/scenes/scenario_steps.h"

namespace {

std::string answer;  // handed to the page, valid until the next call

}  // namespace

extern "C" {

// "x y width height active" in canvas pixels for a scenario selector, or "none: why".
EMSCRIPTEN_KEEPALIVE const char* commando_probe_rect(const char* selector) {
  engine::Engine* e = app::browserEngine();
  if (!e) return "none: the game has not started";
  std::string why;
  engine::GameObject o = engine::resolveSelector(*e, selector, why);
  if (!o.valid()) {
    answer = "none: " + why;
    return answer.c_str();
  }
  const engine::Rect r = engine::screenRectOf(o);
  std::ostringstream out;
  out << r.x << " " << r.y << " " << r.width << " " << r.height << " "
      << (o.activeInHierarchy() ? 1 : 0);
  answer = out.str();
  return answer.c_str();
}

// "" when `condition` (as after `expect` in a scenario file) holds now, else the report.
EMSCRIPTEN_KEEPALIVE const char* commando_probe_check(const char* condition) {
  engine::Engine* e = app::browserEngine();
  if (!e) return "the game has not started";
  engine::ScenarioRunner runner(*e);
  game::addGameScenarioSteps(runner);
  std::ostringstream report;
  answer = runner.runText(std::string("expect ") + condition + "\n", "probe", report)
               ? std::string()
               : report.str();
  return answer.c_str();
}

// Writes a `dump` line (an object's field by name, as the scenario step does) to the trace, which
// the page's console shows with ?verbose; "" when it was written, else the report.
EMSCRIPTEN_KEEPALIVE const char* commando_probe_dump(const char* objectAndField) {
  engine::Engine* e = app::browserEngine();
  if (!e) return "the game has not started";
  engine::ScenarioRunner runner(*e);
  std::ostringstream report;
  answer = runner.runText(std::string("dump ") + objectAndField + "\n", "probe", report)
               ? std::string()
               : report.str();
  return answer.c_str();
}

// The work of each frame since the last call, in milliseconds, separated by spaces.
EMSCRIPTEN_KEEPALIVE const char* commando_probe_frame_times(const char*) {
  std::ostringstream out;
  for (float ms : app::takeFrameWorkTimes())
    out << ms << " ";
  answer = out.str();
  return answer.c_str();
}

}  // extern "C"
