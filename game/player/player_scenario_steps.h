// The scenario condition on the player: `player KEY OP VALUE`, KEY one of x, y, z (world
// position of the player's feet), yaw, pitch (look angles, degrees), slot (current weapon slot),
// clip, reserve (rounds of the current weapon), health (hit points), grenades (grenade reserve);
// OP one of == != < <= > >= ~= (equal within 0.001). Not yet while the scene has no player.
#pragma once

namespace engine {
class ScenarioRunner;
}

namespace game {
void addPlayerScenarioSteps(engine::ScenarioRunner& r);
}  // namespace game
