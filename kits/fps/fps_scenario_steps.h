// Scenario steps of the first-person kit: `damage-player AMOUNT` (the kit applies that damage to
// the player, no attacker, not melee).
#pragma once

namespace engine {
class ScenarioRunner;
}

namespace kits {
void addFpsScenarioSteps(engine::ScenarioRunner& r);
}  // namespace kits
