// The sun and the ground every outdoor scene stands on: a "Terrain"-tagged slab whose top face
// is the ground at y = 0, drawn as a sand plane of the given size and colour.
#pragma once

#include "engine/core/math.h"

namespace game {
void buildSunAndTerrain(engine::Vec3 size, engine::Vec4 color);
}  // namespace game
