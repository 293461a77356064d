#include "game/scenes/scenario_steps.h"

#include "engine/scenario/scenario_runner.h"

namespace game {

void addGameScenarioSteps(engine::ScenarioRunner& /*r*/) {}

}  // namespace game
