// Input of a navmesh bake: the scene's static triangles and the agent size the mesh is made for.
// Units are metres and degrees; y is up.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Navmesh areas are 0..15; area a is selected by bit (1 << a) of an area mask.
inline constexpr uint32_t kNavAreaWalkable = 0;
inline constexpr uint32_t kNavMaxAreas = 16;
inline constexpr uint32_t kNavAllAreas = 0xFFFFu;

// Triangles of walkable ground and obstacles. Winding does not matter: a triangle counts as ground
// when its plane is flat enough, whichever way round its vertices go.
struct NavGeometry {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  std::vector<uint8_t> areas;     // optional, one per triangle (0..15); empty means all area 0
};

// Adds the 12 triangles of an axis-aligned box.
void appendBox(NavGeometry& geometry, Vec3 center, Vec3 halfExtents);

// Voxel and agent sizes; the defaults suit human-size agents (radius 0.5, height 2).
struct NavBakeSettings {
  float cellSize = 0.25f;      // horizontal voxel size
  float cellHeight = 0.2f;     // vertical voxel size
  float agentHeight = 2.0f;    // clearance needed under ceilings
  float agentRadius = 0.5f;    // walls are kept this far from the mesh edge
  float agentMaxClimb = 0.4f;  // highest step walked up
  float agentMaxSlope = 45.f;  // steepest walkable slope, degrees
  float regionMinSize = 8.f;   // side (cells) of the smallest island kept
  float regionMergeSize = 20.f;
  float edgeMaxLength = 12.f;        // metres
  float edgeMaxError = 1.3f;         // cells
  float detailSampleDist = 6.f;      // cells; below 0.9 disables height detail
  float detailSampleMaxError = 1.f;  // cell heights
  int tileSize = 64;                 // cells per tile side; grown automatically for huge worlds
};

}  // namespace engine
