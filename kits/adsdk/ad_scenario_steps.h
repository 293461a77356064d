// Scenario steps for the simulated advertising networks: `ads NETWORK MODE`,
// `ads latency NETWORK SECONDS`, `ads close`, `ads finish`, and the condition
// `advert NETWORK|none`.
#pragma once

namespace engine {
class ScenarioRunner;
}

namespace kits {
void addAdScenarioSteps(engine::ScenarioRunner& r);
}  // namespace kits
