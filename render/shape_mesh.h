// Triangle meshes of the MeshRenderer shapes: a box of side 1, a sphere of diameter 1, a
// cylinder of diameter 1 and height 1 along y, a capsule of diameter 1 and height 2 along y
// (caps included, so a size of 1 x 2 x 1 keeps its caps round), a plane of side 1 in xz
// facing +y. All centred on the origin.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/visual/mesh_renderer.h"

namespace render {

struct MeshVertex {
  engine::Vec3 position;
  engine::Vec3 normal;  // unit length, pointing outwards
};

// Three vertices per triangle. Round shapes have `segments` around their axis (made a multiple
// of 4, at least 4) and half as many rings pole to pole.
inline constexpr int kShapeSegments = 24;
std::vector<MeshVertex> buildShapeMesh(engine::MeshShape shape, int segments = kShapeSegments);

}  // namespace render
