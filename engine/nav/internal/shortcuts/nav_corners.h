// Turns a straight path (Detour's findStraightPath: corners with their flags and polygons) into an
// agent's corners as dtPathCorridor::findCorners would: leading corners within a centimetre of
// the start are dropped unless an off-mesh link starts there, and nothing past the first off-mesh
// link's start is kept. Works in place, leaving the slots past the result as Detour leaves them.
#pragma once

#include <DetourNavMesh.h>

namespace engine {

// `pos` is where the path starts; returns how many corners remain.
int pruneCorners(const float* pos, float* verts, unsigned char* flags, dtPolyRef* polys, int count);

}  // namespace engine
