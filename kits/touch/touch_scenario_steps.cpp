/*
 * Registers the steps that let a scenario work the stick, a button or the look pad without real
 * touches. Each handler reads its arguments first, then finds the control, then acts, so an
 * unreadable line is reported before the scene is searched. The failure helpers return false,
 * which lets a handler record the reason and stop in one statement.
 */
#include "kits/touch/touch_scenario_steps.h"

#include "engine/core/engine.h"
#include "engine/scenario/numbers.h"
#include "engine/scenario/scenario_runner.h"
#include "kits/touch/touch_pad.h"
#include "kits/touch/virtual_button.h"
#include "kits/touch/virtual_joystick.h"

namespace kits {

namespace {

// Leaves `out` as it was when the text is not a number.
bool number(const std::string& s, float& out) {
  const auto v = engine::scenarioFloat(s);
  if (v) out = *v;
  return v.has_value();
}

bool fail(engine::ScenarioContext& ctx, std::string expected, std::string found) {
  ctx.expected = std::move(expected);
  ctx.found = std::move(found);
  return false;
}

// A line the step cannot read is the file's fault, not the game's: the run exits as on a usage
// error.
bool badLine(engine::ScenarioContext& ctx, std::string expected) {
  ctx.badInput = true;
  return fail(ctx, std::move(expected), "wrong arguments");
}

// X Y, or the single word "release" (release = true).
bool axes(const engine::StepArgs& a, float& x, float& y, bool& release) {
  // x may already be written when y turns out unreadable, so callers use neither value after a
  // false result.
  release = a.size() == 1 && a[0] == "release";
  return release || (a.size() == 2 && number(a[0], x) && number(a[1], y));
}

// The movement joystick and the look pad are the first active ones in scene order.
template <class T>
T* firstControl(engine::Engine& e) {
  return e.findObjectOfType<T>();
}

}  // namespace

void addTouchScenarioSteps(engine::ScenarioRunner& r) {
  r.addStep("joystick", [](engine::ScenarioContext& ctx, const engine::StepArgs& a) {
    float x = 0, y = 0;
    bool release = false;
    if (!axes(a, x, y, release)) return badLine(ctx, "joystick X Y | joystick release");
    auto* stick = firstControl<VirtualJoystick>(ctx.engine);
    if (!stick) return fail(ctx, "an active joystick", "none");
    // Values beyond the unit circle are scaled back by hold(): "joystick 3 4" reads 0.6 and 0.8.
    release ? stick->release() : stick->hold(x, y);
    return true;
  });
  // Both directions share the same checks. `down` is captured by value because the handler
  // outlives this call.
  auto button = [](bool down) {
    return [down](engine::ScenarioContext& ctx, const engine::StepArgs& a) {
      if (a.size() != 1) return badLine(ctx, down ? "press OBJECT" : "release OBJECT");
      engine::GameObject o = ctx.object(a[0]);
      if (!o.valid()) return false;
      auto* b = o.getComponent<VirtualButton>();
      if (!b) return fail(ctx, "a virtual button on " + o.path(), "none");
      // The button is looked up by object, not searched for among active ones, so an inactive one
      // can turn up here.
      if (!b->isActiveAndEnabled()) return fail(ctx, "an active button " + o.path(), "inactive");
      down ? b->press() : b->release();
      return true;
    };
  };
  r.addStep("press", button(true));
  r.addStep("release", button(false));
  r.addStep("pad", [](engine::ScenarioContext& ctx, const engine::StepArgs& a) {
    float x = 0, y = 0;
    bool release = false;
    if (!axes(a, x, y, release)) return badLine(ctx, "pad X Y | pad release");
    auto* pad = firstControl<TouchPad>(ctx.engine);
    if (!pad) return fail(ctx, "an active touch pad", "none");
    // Pad values go through unclamped, since they stand for motion per frame and not for a
    // deflection.
    release ? pad->releaseDrag() : pad->holdDrag(x, y);
    return true;
  });
}

}  // namespace kits
