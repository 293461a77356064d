// A jointed model as the window draws it: shapes, each skinned to one joint of a rig's skeleton
// (and, near that joint, partly to its parent, so bends stay closed). Built once by scene code and
// shared read-only by every SkinnedMeshRenderer that shows it.
#pragma once

#include <vector>

#include "engine/anim/rig.h"
#include "engine/core/math.h"
#include "engine/visual/mesh_renderer.h"

namespace engine {

struct SkinPart {
  MeshShape shape = MeshShape::Box;
  int joint = 0;
  Vec3 size{0.1f};                    // full extents, as a MeshRenderer's
  Vec3 center{0.f};                   // from the joint's rest position, in model space
  Quat rotation{1.f, 0.f, 0.f, 0.f};  // of the shape about its centre
  Vec4 color{0.7f, 0.7f, 0.7f, 1.f};
  // Within this distance (units) of the joint, vertices also follow the parent joint, up to half
  // way at the joint itself; 0 keeps the part rigid.
  float parentBlend = 0.f;
};

struct SkinnedModel {
  Rig rig;
  std::vector<SkinPart> parts;
};

}  // namespace engine
