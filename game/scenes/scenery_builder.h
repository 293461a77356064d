// The gameplay scene's moving scenery and weather: per level, a radar whose dish sweeps round
// (Rotate), a roof fan (SimpleRotation) and a wind pump (Rotate1), none of them solid, so the
// navigation mesh and every shot stay as they were; and the weather, pinned to the player with
// `fix` and switched by the WeatherChanger's buttons: rain, snow or a sand storm, each with its
// looping sound, over a faint dust that always drifts. The sky starts clear.
#pragma once

#include "engine/core/handle.h"
#include "game/content/level_content.h"

namespace game {

// Scenery for one level's layout, under its level object.
void buildLevelScenery(engine::GameObject levelObj, const LayoutDef& layout);
// The weather around `player`.
void buildWeather(engine::GameObject player);

}  // namespace game
