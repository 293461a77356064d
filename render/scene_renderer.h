// Draws the current scene with OpenGL from the main camera (or a default view): every active,
// enabled MeshRenderer with its surface pattern, lit by the scene's first directional Light (or
// a default sun); every LineRenderer as a camera-facing strip, and every ParticleEmitter's
// particles as round soft sprites (rain as thin streaks along its fall). A scene with a sun and
// "Terrain" ground is outdoors: it gets the sun's shadows, a sky, distance fog into the horizon and
// a ground that runs on past the terrain's edge. Create and use it only while the window's GL
// context is current.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "render/combat_feedback.h"
#include "render/edge_smoothing.h"
#include "render/gl_program.h"
#include "render/particle_sim.h"
#include "render/shadow_map.h"
#include "render/skinned_renderer.h"
#include "render/view_math.h"

namespace engine {
class Engine;
class MeshRenderer;
}  // namespace engine

namespace render {

struct SceneStats {
  int meshes = 0;
  int lines = 0;
  int particles = 0;
  int weaponParts = 0;  // shapes of the weapon in the hand
  bool muzzleFlash = false;
  int skies = 0;
  bool hadCamera = false;
  int drawCalls = 0;  // every glDraw* of the frame, the shadow pass included
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears to the camera's background and draws into a viewport of width x height pixels of the
  // window's framebuffer, anti-aliased by an edge-smoothing pass where the driver allows it.
  // `dt` (scaled seconds) advances the particles. `combat` (may be null) adds the weapon in
  // the hand, its muzzle flash and the impact bursts.
  void draw(engine::Engine& e, int width, int height, float dt,
            const CombatFeedback* combat = nullptr);
  const SceneStats& lastStats() const { return stats_; }
  // Whether the last frame's world went through the edge-smoothing pass.
  bool smoothed() const { return smoothing_.smoothed(); }

 private:
  struct ColorVertex {
    engine::Vec3 position;
    engine::Vec4 color;
    engine::Vec2 corner{0.f};  // -1..1 across a soft sprite, 0 where solid
  };
  struct GpuMesh {
    unsigned vao = 0, vbo = 0;
    int count = 0;
  };
  // One shape to draw: what the lit and depth passes read per instance.
  struct Instance {
    engine::Mat4 model;
    glm::mat3 normals;  // inverse transpose of the model's rotation and scale
    engine::Vec4 color;
    float surface;
  };
  struct Sun {
    bool found = false;
    engine::Vec3 toLight{0.f, 1.f, 0.f};
    engine::Vec3 color{1.f};
  };
  static constexpr float kFogDensity = 0.0042f;  // per unit: about half gone at 200 units
  static constexpr float kFarGround = 8000.f;    // units across the ground drawn past the edge
  void findSun(engine::Engine& e);
  static engine::Mat4 modelOf(const engine::MeshRenderer& m);
  void drawShadows(const std::vector<engine::MeshRenderer*>& meshes, const ViewParams& view,
                   int width, int height);
  void drawSky(const ViewParams& view, float aspect);
  void useLit(const engine::Mat4& viewProj);
  void drawMeshes(const std::vector<engine::MeshRenderer*>& meshes, const engine::Mat4& viewProj,
                  bool opaque);
  void collectLines(engine::Engine& e, engine::Vec3 eye);
  void collectParticles(engine::Engine& e, const ViewParams& view, float dt);
  void drawColored(const engine::Mat4& viewProj);
  void collectBursts(const CombatFeedback& combat, const ViewParams& view);
  // A quad round `at` spanning `halfX` and `halfY` either way; a soft one is a round spot that
  // fades to its rim, a solid one fills the quad.
  void billboard(engine::Vec3 at, engine::Vec3 halfX, engine::Vec3 halfY, engine::Vec4 color,
                 bool soft);
  // A soft streak through `at` along the unit `along`, `halfLength` either way, facing `eye`.
  void streak(engine::Vec3 at, engine::Vec3 along, float halfLength, float halfWidth,
              engine::Vec3 eye, engine::Vec4 color);
  void drawWeapon(const CombatFeedback& combat, const ViewParams& view, float aspect);
  void drawHand(const engine::Mat4& toWorld);
  void drawWeaponParts(const WeaponLook& look, const engine::Mat4& toWorld);
  void drawMuzzleFlash(const WeaponLook& look, float strength, const engine::Mat4& toWorld,
                       const ViewParams& view, const engine::Mat4& viewProj);
  // Shapes go out in batches, one instanced draw for each run of the same shape: queue them in
  // the order they should be drawn, then flush with the program (lit or depth) in use.
  void queueShape(int shape, const engine::Mat4& model, engine::Vec4 color,
                  engine::Surface surface = engine::Surface::Plain);
  void flushShapes();

  GlProgram lit_;
  GlProgram unlit_;
  GlProgram depth_;
  GlProgram sky_;
  std::unique_ptr<ShadowMap> shadows_;
  EdgeSmoothing smoothing_;
  unsigned skyVao_ = 0;
  Sun sun_;
  bool shadowsOn_ = false;
  static constexpr float kStreakSpeed = 6.f;  // units a second past the eye: faster than a walk
  engine::Vec3 eye_{0.f}, zenith_{0.f}, horizon_{0.f};
  engine::Vec3 eyeVelocity_{0.f};
  bool hadEye_ = false;
  engine::Vec4 fog_{0.f};  // horizon colour and density; density 0 indoors
  SkinnedRenderer skinned_;
  GpuMesh shapes_[5];
  unsigned dynVao_ = 0, dynVbo_ = 0;
  unsigned instanceVbo_ = 0;
  std::vector<Instance> batch_;
  int batchShape_ = -1;
  std::vector<ColorVertex> dynamic_;
  std::map<uint64_t, ParticleSim> particleSims_;  // by emitter handle
  SceneStats stats_;
  engine::Vec4 flash_{0.f};  // this frame's muzzle flash light: position and strength
};

}  // namespace render
