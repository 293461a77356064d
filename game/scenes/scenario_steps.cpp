#include "game/scenes/scenario_steps.h"

#include "engine/core/engine.h"
#include "engine/scenario/scenario_runner.h"
#include "kits/touch/touch_scenario_steps.h"

namespace game {

void addGameScenarioSteps(engine::ScenarioRunner& r) {
  kits::addTouchScenarioSteps(r);
}

}  // namespace game
