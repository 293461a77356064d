// Draws every active SkinnedMeshRenderer: its model's rest-pose triangles, uploaded once per
// model, bent on the GPU by the joints' skin matrices of the current pose, lit by the scene's
// first directional Light. Create and use it only while the window's GL context is current.
#pragma once

#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/visual/skinned_model.h"
#include "render/gl_program.h"
#include "render/skinned_mesh_build.h"

namespace engine {
class Engine;
}

namespace render {

class SkinnedRenderer {
 public:
  // Joints a model may have; more are drawn in their rest pose.
  static constexpr int kMaxJoints = 32;

  SkinnedRenderer();
  ~SkinnedRenderer();
  SkinnedRenderer(const SkinnedRenderer&) = delete;
  SkinnedRenderer& operator=(const SkinnedRenderer&) = delete;

  // Returns how many models it drew. `fog` fades them into the air as the world's shapes are
  // (rgb: horizon colour, a: density per unit, 0 for none) seen from `eye`.
  int draw(engine::Engine& e, const engine::Mat4& viewProj, engine::Vec4 fog = engine::Vec4(0.f),
           engine::Vec3 eye = engine::Vec3(0.f));

 private:
  // Round parts with fewer segments the further a body stands: far off they are a few pixels.
  struct Detail {
    int segments;
    float upTo;  // distance from the eye, units
  };
  static constexpr Detail kDetails[] = {{24, 8.f}, {12, 20.f}, {4, 1e30f}};
  struct Mesh {
    unsigned vao = 0, vbo = 0;
    int count = 0;
  };
  struct Uploaded {
    std::shared_ptr<const engine::SkinnedModel> model;  // keeps the cache key alive
    Mesh detail[std::size(kDetails)];
  };
  static Mesh uploadMesh(const std::vector<SkinnedVertex>& verts);
  const Uploaded& upload(const std::shared_ptr<const engine::SkinnedModel>& model);

  GlProgram program_;
  std::vector<Uploaded> uploaded_;
};

}  // namespace render
