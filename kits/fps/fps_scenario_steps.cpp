#include "kits/fps/fps_scenario_steps.h"

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/scenario/scenario_runner.h"
#include "kits/fps/fps_player.h"

namespace kits {

void addFpsScenarioSteps(engine::ScenarioRunner& r) {
  r.addStep("damage-player", [](engine::ScenarioContext& ctx, const engine::StepArgs& a) {
    char* end = nullptr;
    float amount = a.size() == 1 ? std::strtof(a[0].c_str(), &end) : 0.f;
    if (a.size() != 1 || a[0].empty() || end != a[0].c_str() + a[0].size()) {
      ctx.expected = "damage-player AMOUNT";
      ctx.found = "wrong arguments";
      return false;
    }
    auto* player = ctx.engine.findObjectOfType<FPSPlayer>();
    if (!player) {
      ctx.expected = "an active first-person player";
      ctx.found = "none";
      return false;
    }
    player->applyDamage(amount);
    return true;
  });
}

}  // namespace kits
