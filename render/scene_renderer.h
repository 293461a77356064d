// Draws the current scene with OpenGL from the main camera (or a default view): every active,
// enabled MeshRenderer lit by the scene's first directional Light (or a default sun), every
// LineRenderer as a camera-facing strip, and every ParticleEmitter's particles as camera-facing
// quads. Create and use it only while the window's GL context is current.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "render/gl_program.h"
#include "render/particle_sim.h"
#include "render/skinned_renderer.h"
#include "render/view_math.h"

namespace engine {
class Engine;
}

namespace render {

struct SceneStats {
  int meshes = 0;
  int lines = 0;
  int particles = 0;
  bool hadCamera = false;
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears to the camera's background and draws into a viewport of width x height pixels.
  // `dt` (scaled seconds) advances the particles.
  void draw(engine::Engine& e, int width, int height, float dt);
  const SceneStats& lastStats() const { return stats_; }

 private:
  struct ColorVertex {
    engine::Vec3 position;
    engine::Vec4 color;
  };
  struct GpuMesh {
    unsigned vao = 0, vbo = 0;
    int count = 0;
  };
  void drawMeshes(engine::Engine& e, const engine::Mat4& viewProj);
  void collectLines(engine::Engine& e, engine::Vec3 eye);
  void collectParticles(engine::Engine& e, const ViewParams& view, float dt);
  void drawColored(const engine::Mat4& viewProj);

  GlProgram lit_;
  GlProgram unlit_;
  SkinnedRenderer skinned_;
  GpuMesh shapes_[5];
  unsigned dynVao_ = 0, dynVbo_ = 0;
  std::vector<ColorVertex> dynamic_;
  std::map<uint64_t, ParticleSim> particleSims_;  // by emitter handle
  SceneStats stats_;
};

}  // namespace render
