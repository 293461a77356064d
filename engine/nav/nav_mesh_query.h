// Queries on the current engine's scene navmesh (its NavSystem's mesh), for game code.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/nav/nav_geometry.h"

namespace engine::NavMeshQuery {

// Nearest mesh point within `maxDistance` metres of `point` on areas set in `areaMask` into
// `out`. False, with `out` untouched, when none is that near or the scene has no mesh.
bool samplePosition(Vec3 point, float maxDistance, uint32_t areaMask, Vec3& out);

}  // namespace engine::NavMeshQuery
