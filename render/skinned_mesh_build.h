// The triangles of a SkinnedModel in its rest pose, each vertex tied to up to two joints: the
// CPU half of drawing a skinned model, kept apart from OpenGL so it can be checked without a
// window.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/visual/skinned_model.h"

namespace render {

struct SkinnedVertex {
  engine::Vec3 position;  // rest pose, model space
  engine::Vec3 normal;
  engine::Vec4 color;
  engine::Vec2 joints;   // joint indices, as floats for the vertex stage
  engine::Vec2 weights;  // summing to 1
};

// Three vertices per triangle, parts in order; round parts with `segments` round their axis
// (fewer for a body seen from afar).
std::vector<SkinnedVertex> buildSkinnedVertices(const engine::SkinnedModel& model,
                                                int segments = 24);

}  // namespace render
