/*
 * Places a scaled unit shape at the rest position of each part's joint, and ties vertices near
 * that joint partly to its parent so that the bend stays smooth.
 */
#include "render/skinned_mesh_build.h"

#include <algorithm>

#include "engine/anim/pose.h"
#include "render/shape_mesh.h"

namespace render {

std::vector<SkinnedVertex> buildSkinnedVertices(const engine::SkinnedModel& model, int segments) {
  std::vector<SkinnedVertex> out;
  const engine::Skeleton& skeleton = model.rig.skeleton;
  const std::vector<engine::Vec3> rest = engine::restPositions(skeleton);
  std::vector<MeshVertex> unit[5];
  for (const engine::SkinPart& part : model.parts) {
    const int shape = static_cast<int>(part.shape);
    // These bounds protect the indexing of unit and rest; a part outside them is left out.
    if (shape < 0 || shape >= 5 || part.joint < 0 || part.joint >= skeleton.size()) continue;
    if (unit[shape].empty()) unit[shape] = buildShapeMesh(part.shape, segments);
    engine::Vec3 scale = part.size;
    if (part.shape == engine::MeshShape::Capsule) scale.y *= 0.5f;  // the unit capsule is 2 tall
    const engine::Vec3 origin = rest[static_cast<size_t>(part.joint)];
    const int parent = skeleton.joints[static_cast<size_t>(part.joint)].parent;
    for (const MeshVertex& v : unit[shape]) {
      SkinnedVertex s;
      s.position = origin + part.center + part.rotation * (v.position * scale);
      // Dividing by the scale keeps normals perpendicular to the surface when the axes are scaled
      // unequally.
      s.normal = glm::normalize(part.rotation * (v.normal / scale));
      s.color = part.color;
      // A root has no parent and names joint 0 instead, with weight 0.
      s.joints = {static_cast<float>(part.joint), static_cast<float>(std::max(parent, 0))};
      float toParent = 0.f;
      if (parent >= 0 && part.parentBlend > 0.f) {
        const float d = glm::length(s.position - origin);
        // The share is half at the joint and falls to 0 at parentBlend: with 0.2, a vertex 0.05
        // away gets 0.5 * 0.75 = 0.375.
        toParent = 0.5f * std::clamp(1.f - d / part.parentBlend, 0.f, 1.f);
      }
      s.weights = {1.f - toParent, toParent};
      out.push_back(s);
    }
  }
  return out;
}

}  // namespace render
