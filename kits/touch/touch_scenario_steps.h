// Scenario steps that work the touch controls as a finger would: `joystick X Y`,
// `joystick release`, `press OBJECT`, `release OBJECT`, `pad X Y`, `pad release`.
#pragma once

namespace engine {
class ScenarioRunner;
}

namespace kits {
void addTouchScenarioSteps(engine::ScenarioRunner& r);
}  // namespace kits
