/*
 * Registers the step that turns a scenario's text argument into a call of FPSPlayer::applyDamage.
 */
#include "kits/fps/fps_scenario_steps.h"

#include "engine/core/engine.h"
#include "engine/scenario/numbers.h"
#include "engine/scenario/scenario_runner.h"
#include "kits/fps/fps_player.h"

namespace kits {

void addFpsScenarioSteps(engine::ScenarioRunner& r) {
  r.addStep("damage-player", [](engine::ScenarioContext& ctx, const engine::StepArgs& a) {
    // A wrong argument count and an unreadable number both end up as nullopt, so one check covers
    // them.
    const auto amount = a.size() == 1 ? engine::scenarioFloat(a[0]) : std::nullopt;
    if (!amount) {
      ctx.badInput = true;
      ctx.expected = "damage-player AMOUNT";
      ctx.found = "wrong arguments";
      return false;
    }
    auto* player = ctx.engine.findObjectOfType<FPSPlayer>();
    // Without badInput: the step was well formed, but the scene has no player.
    if (!player) {
      ctx.expected = "an active first-person player";
      ctx.found = "none";
      return false;
    }
    player->applyDamage(*amount);
    return true;
  });
}

}  // namespace kits
