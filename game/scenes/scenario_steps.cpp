#include "game/scenes/scenario_steps.h"

#include "engine/core/engine.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/ui/ui_system.h"
#include "kits/fps/fps_scenario_steps.h"
#include "kits/touch/touch_scenario_steps.h"

namespace game {

void addGameScenarioSteps(engine::ScenarioRunner& r) {
  // click OBJECT: a pointer click at the centre of that object's button, through the event
  // system, so a panel lying over the button takes it instead.
  r.addStep("click", [](engine::ScenarioContext& ctx, const engine::StepArgs& a) {
    if (a.size() != 1) {
      ctx.expected = "click OBJECT";
      ctx.found = std::to_string(a.size()) + " arguments";
      return false;
    }
    engine::GameObject o = ctx.object(a[0]);
    if (!o.valid()) return false;
    auto* ui = ctx.engine.system<engine::UiSystem>();
    std::string why;
    if (!ui || !ui->clickObject(o, &why)) {
      ctx.expected = "a click on " + o.path();
      ctx.found = ui ? why : "no UI system";
      return false;
    }
    return true;
  });
  kits::addTouchScenarioSteps(r);
}

}  // namespace game
