// Scenario steps and conditions that drive the game's own inputs (added by each feature).
#pragma once

namespace engine {
class ScenarioRunner;
}

namespace game {
void addGameScenarioSteps(engine::ScenarioRunner& r);
}  // namespace game
