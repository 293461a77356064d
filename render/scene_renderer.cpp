#include "render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/visual/camera.h"
#include "engine/visual/light.h"
#include "engine/visual/line_renderer.h"
#include "engine/visual/mesh_renderer.h"
#include "engine/visual/particle_emitter.h"
#include "render/gl.h"
#include "render/shape_mesh.h"
#include "render/world_shaders.h"

namespace render {

namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

const char* kUnlitVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vCorner;
void main() {
  vColor = aColor;
  vCorner = aCorner;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
// A sprite's corner coordinates make it a round spot, full in the middle and gone at the rim.
const char* kUnlitFs = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
  float edge = 1.0 - min(dot(vCorner, vCorner), 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * edge * edge);
}
)";

// Index in the high half, generation in the low: index 3 with generation 2 gives 0x300000002. A
// handle that differs only in generation gets another key, so it does not inherit the old
// emitter's particles.
uint64_t keyOf(engine::HandleId id) {
  return (static_cast<uint64_t>(id.index) << 32) | id.gen;
}

// Read from the right: a point is scaled, then rotated, then moved.
Mat4 placementOf(engine::GameObject o) {
  return glm::translate(Mat4(1.f), o.position()) * glm::mat4_cast(o.rotation()) *
         glm::scale(Mat4(1.f), o.lossyScale());
}

void* offsetPtr(size_t bytes) {
  return reinterpret_cast<void*>(bytes);
}

}  // namespace

SceneRenderer::SceneRenderer()
    : lit_(kLitVertexShader, kLitFragmentShader),
      unlit_(kUnlitVs, kUnlitFs),
      depth_(kDepthVertexShader, kDepthFragmentShader),
      sky_(kSkyVertexShader, kSkyFragmentShader),
      shadows_(std::make_unique<ShadowMap>()) {
  glGenBuffers(1, &instanceVbo_);
  for (int i = 0; i < 5; ++i) {
    std::vector<MeshVertex> verts = buildShapeMesh(static_cast<engine::MeshShape>(i));
    GpuMesh& m = shapes_[i];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)),
                 verts.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          offsetPtr(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          offsetPtr(offsetof(MeshVertex, normal)));
    // Every batch fills the instance buffer from its start, so these pointers hold for good.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    struct Column {
      unsigned location;
      int size;
      size_t offset;
    };
    const Column columns[] = {
        {2, 4, offsetof(Instance, model)},        {3, 4, offsetof(Instance, model) + 16},
        {4, 4, offsetof(Instance, model) + 32},   {5, 4, offsetof(Instance, model) + 48},
        {6, 3, offsetof(Instance, normals)},      {7, 3, offsetof(Instance, normals) + 12},
        {8, 3, offsetof(Instance, normals) + 24}, {9, 4, offsetof(Instance, color)},
        {10, 1, offsetof(Instance, surface)}};
    for (const Column& c : columns) {
      glEnableVertexAttribArray(c.location);
      glVertexAttribPointer(c.location, c.size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            offsetPtr(c.offset));
      glVertexAttribDivisor(c.location, 1);
    }
    m.count = static_cast<int>(verts.size());
  }
  glGenVertexArrays(1, &dynVao_);
  glGenBuffers(1, &dynVbo_);
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                        offsetPtr(offsetof(ColorVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                        offsetPtr(offsetof(ColorVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                        offsetPtr(offsetof(ColorVertex, corner)));
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteVertexArrays(1, &skyVao_);
  for (GpuMesh& m : shapes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteVertexArrays(1, &m.vao);
  }
  glDeleteBuffers(1, &dynVbo_);
  glDeleteVertexArrays(1, &dynVao_);
}

void SceneRenderer::draw(engine::Engine& e, int width, int height, float dt,
                         const CombatFeedback* combat) {
  stats_ = {};
  engine::Engine* previous = engine::Engine::currentOrNull();
  e.makeCurrent();
  ViewParams view = defaultView();
  Vec4 background{0.45f, 0.6f, 0.8f, 1.f};
  if (engine::Camera* cam = engine::Camera::main()) {
    stats_.hadCamera = true;
    view.position = cam->gameObject().position();
    view.rotation = cam->gameObject().rotation();
    view.fieldOfView = cam->fieldOfView;
    view.nearClip = cam->nearClip;
    view.farClip = cam->farClip;
    background = cam->background;
  }
  findSun(e);
  smoothing_.begin(width, height);
  glViewport(0, 0, width, height);
  glClearColor(background.r, background.g, background.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (width > 0 && height > 0) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 viewProj = projectionMatrix(view, aspect) * viewMatrix(view);
    std::vector<engine::MeshRenderer*> meshes = e.findObjectsOfType<engine::MeshRenderer>();
    // Outdoors is a sun over terrain ground; anything else keeps its camera's background.
    const bool outdoor =
        sun_.found && std::any_of(meshes.begin(), meshes.end(), [](engine::MeshRenderer* m) {
          return m->isActiveAndEnabled() && m->gameObject().tag() == "Terrain";
        });
    // Outdoors the far air takes the sky's horizon colour, so the world fades out rather than
    // ending at an edge.
    zenith_ = Vec3(background) * 0.85f;
    horizon_ = glm::mix(Vec3(background), Vec3(0.93f, 0.9f, 0.84f), 0.55f);
    fog_ = outdoor ? Vec4(horizon_, kFogDensity) : Vec4(0.f);
    // How fast the eye moves, for particles rushing past it; a frame drawn again (no time
    // passed) keeps the last frame's.
    if (dt > 0.f) {
      eyeVelocity_ = hadEye_ ? (view.position - eye_) / dt : Vec3(0.f);
      if (engine::length(eyeVelocity_) > 200.f) eyeVelocity_ = Vec3(0.f);  // a cut, not a move
    }
    hadEye_ = true;
    eye_ = view.position;
    flash_ = combat && combat->flash() > 0.f
                 ? Vec4(combat->flashWorldPosition(), 1.2f * combat->flash())
                 : Vec4(0.f);
    shadowsOn_ = outdoor && shadows_->valid() && depth_.valid();
    if (shadowsOn_) drawShadows(meshes, view, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Opaque things nearest first, then the sky only where nothing stands: the depth test turns
    // away the pixels that something nearer already covers before they are shaded.
    drawMeshes(meshes, viewProj, true);
    const int bodies = skinned_.draw(e, viewProj, fog_, eye_);
    stats_.meshes += bodies;
    stats_.drawCalls += bodies;
    if (outdoor) drawSky(view, aspect);
    drawMeshes(meshes, viewProj, false);
    dynamic_.clear();
    collectLines(e, view.position);
    collectParticles(e, view, dt);
    if (combat) collectBursts(*combat, view);
    drawColored(viewProj);
    if (combat) drawWeapon(*combat, view, aspect);
    glDisable(GL_DEPTH_TEST);
  }
  smoothing_.finish();
  ++stats_.drawCalls;
  if (previous && previous != &e) previous->makeCurrent();
}

void SceneRenderer::findSun(engine::Engine& e) {
  sun_ = {};
  for (engine::Light* l : e.findObjectsOfType<engine::Light>()) {
    if (!l->isActiveAndEnabled() || l->type != engine::LightType::Directional) continue;
    sun_.found = true;
    // The light shines along its forward axis and the shaders want the way back to it: forward (0,
    // -1, 0) becomes (0, 1, 0).
    sun_.toLight = -glm::normalize(l->gameObject().forward());
    sun_.color = l->color * l->intensity;
    break;
  }
}

// The centre is applied outside the size but inside the object's placement, so it scales with the
// object and not with the mesh size. A capsule of size y 2 is scaled by 1 and comes out 2 tall.
Mat4 SceneRenderer::modelOf(const engine::MeshRenderer& m) {
  Vec3 scale = m.size;
  if (m.shape == engine::MeshShape::Capsule) scale.y *= 0.5f;  // the unit capsule is 2 tall
  return placementOf(m.gameObject()) * glm::translate(Mat4(1.f), m.center) *
         glm::scale(Mat4(1.f), scale);
}

void SceneRenderer::drawShadows(const std::vector<engine::MeshRenderer*>& meshes,
                                const ViewParams& view, int width, int height) {
  // The square covers most of what is in front of the camera near enough to show a shadow.
  Vec3 ahead = view.rotation * Vec3(0.f, 0.f, 1.f);
  ahead.y = 0.f;
  if (engine::length(ahead) > 1e-3f) ahead = glm::normalize(ahead);
  Vec3 focus = view.position + ahead * (ShadowMap::kHalfExtent * 0.5f);
  focus.y = 0.f;
  shadows_->aim(focus, sun_.toLight);
  shadows_->begin();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.f);
  glUseProgram(depth_.id());
  glUniformMatrix4fv(depth_.uniform("uLightViewProj"), 1, GL_FALSE,
                     glm::value_ptr(shadows_->lightViewProj()));
  std::vector<const engine::MeshRenderer*> casters;
  for (const engine::MeshRenderer* m : meshes) {
    if (!m->isActiveAndEnabled() || !m->castShadows || m->color.a < 1.f) continue;
    if (m->shape == engine::MeshShape::Plane) continue;  // ground receives, it casts on nothing
    const int shape = static_cast<int>(m->shape);
    if (shape >= 0 && shape < 5) casters.push_back(m);
  }
  // By shape, so each shape is one batch.
  std::stable_sort(casters.begin(), casters.end(), [](const auto* a, const auto* b) {
    return static_cast<int>(a->shape) < static_cast<int>(b->shape);
  });
  for (const engine::MeshRenderer* m : casters)
    queueShape(static_cast<int>(m->shape), modelOf(*m), m->color);
  flushShapes();
  glDisable(GL_POLYGON_OFFSET_FILL);
  shadows_->end(smoothing_.framebuffer(), width, height);
}

void SceneRenderer::drawSky(const ViewParams& view, float aspect) {
  if (!sky_.valid()) return;
  glUseProgram(sky_.id());
  // Screen corners to view rays: linear across the screen, so the vertices can carry them.
  const float up = std::tan(glm::radians(view.fieldOfView * 0.5f));
  const glm::mat3 rays =
      glm::mat3_cast(view.rotation) *
      glm::mat3(Vec3(up * aspect, 0.f, 0.f), Vec3(0.f, up, 0.f), Vec3(0.f, 0.f, 1.f));
  glUniformMatrix3fv(sky_.uniform("uRays"), 1, GL_FALSE, glm::value_ptr(rays));
  glUniform3fv(sky_.uniform("uZenith"), 1, glm::value_ptr(zenith_));
  glUniform3fv(sky_.uniform("uHorizon"), 1, glm::value_ptr(horizon_));
  glUniform3fv(sky_.uniform("uToLight"), 1, glm::value_ptr(sun_.toLight));
  glUniform3fv(sky_.uniform("uLightColor"), 1, glm::value_ptr(sun_.color));
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  ++stats_.skies;
  ++stats_.drawCalls;
}

// Sets the uniforms that drawMeshes and drawWeapon have in common. Uniforms stay in the program
// between draws, so fog and ambient are written again here after drawWeapon has changed them;
// callers must make their own changes after this call. The surface is left to the callers, which
// put it back to 0.
void SceneRenderer::useLit(const Mat4& viewProj) {
  glUseProgram(lit_.id());
  glUniformMatrix4fv(lit_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  // Without a sun the shapes are still lit, by a fixed warm light from above.
  const Vec3 toLight = sun_.found ? sun_.toLight : glm::normalize(Vec3(-0.4f, 1.f, -0.3f));
  const Vec3 lightColor = sun_.found ? sun_.color : Vec3(1.f, 0.97f, 0.9f);
  glUniform3fv(lit_.uniform("uToLight"), 1, glm::value_ptr(toLight));
  glUniform3fv(lit_.uniform("uLightColor"), 1, glm::value_ptr(lightColor));
  glUniform4fv(lit_.uniform("uFlash"), 1, glm::value_ptr(flash_));
  glUniform1f(lit_.uniform("uAmbient"), 0.38f);
  glUniform3fv(lit_.uniform("uEye"), 1, glm::value_ptr(eye_));
  glUniform4fv(lit_.uniform("uFog"), 1, glm::value_ptr(fog_));
  glUniform1i(lit_.uniform("uShadows"), shadowsOn_ ? 1 : 0);
  glUniform1i(lit_.uniform("uShadowMap"), 0);
  glUniformMatrix4fv(lit_.uniform("uLightViewProj"), 1, GL_FALSE,
                     glm::value_ptr(shadows_->lightViewProj()));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowsOn_ ? shadows_->texture() : 0);
}

void SceneRenderer::drawMeshes(const std::vector<engine::MeshRenderer*>& meshes,
                               const Mat4& viewProj, bool opaque) {
  if (!lit_.valid()) return;
  struct Item {
    engine::MeshRenderer* mesh;
    Mat4 model;
    float distance;
  };
  std::vector<Item> items;
  for (engine::MeshRenderer* m : meshes) {
    const int shape = static_cast<int>(m->shape);
    if (!m->isActiveAndEnabled() || shape < 0 || shape >= 5 || (m->color.a >= 1.f) != opaque)
      continue;
    Mat4 model = modelOf(*m);
    float distance = engine::length(Vec3(model[3]) - eye_);
    // The ground reaches on to the horizon, so the edge of the level is never in view: one
    // plane as wide as the view at the terrain's height, in the terrain's place (drawing both
    // shaded the level's ground twice). It lies behind all else, so it goes last.
    if (m->shape == engine::MeshShape::Plane && m->gameObject().tag() == "Terrain" && fog_.a > 0) {
      model = glm::translate(Mat4(1.f), Vec3(model[3])) *
              glm::scale(Mat4(1.f), Vec3(kFarGround, 1.f, kFarGround));
      distance = kFarGround;
    }
    items.push_back({m, model, distance});
  }
  // Opaque shapes in one batch a shape, boxes (the big walls and buildings) first, nearest first
  // within each and the ground last; see-through ones blend in scene order over what is behind.
  if (opaque)
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      const int sa = static_cast<int>(a.mesh->shape), sb = static_cast<int>(b.mesh->shape);
      return sa != sb ? sa < sb : a.distance < b.distance;
    });
  useLit(viewProj);
  glDepthMask(opaque ? GL_TRUE : GL_FALSE);
  for (const Item& it : items) {
    queueShape(static_cast<int>(it.mesh->shape), it.model, it.mesh->color, it.mesh->surface);
    ++stats_.meshes;
  }
  flushShapes();
  glDepthMask(GL_TRUE);
}

void SceneRenderer::queueShape(int shape, const Mat4& model, Vec4 color, engine::Surface surface) {
  if (shape != batchShape_) flushShapes();
  batchShape_ = shape;
  // Once a shape here rather than once a vertex in the shader.
  batch_.push_back(
      {model, glm::transpose(glm::inverse(glm::mat3(model))), color, static_cast<float>(surface)});
}

void SceneRenderer::flushShapes() {
  if (batch_.empty() || batchShape_ < 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Instance)),
               batch_.data(), GL_STREAM_DRAW);
  glBindVertexArray(shapes_[batchShape_].vao);
  glDrawArraysInstanced(GL_TRIANGLES, 0, shapes_[batchShape_].count,
                        static_cast<GLsizei>(batch_.size()));
  ++stats_.drawCalls;
  batch_.clear();
  batchShape_ = -1;
}

void SceneRenderer::billboard(Vec3 at, Vec3 halfX, Vec3 halfY, Vec4 color, bool soft) {
  const float c = soft ? 1.f : 0.f;
  const ColorVertex q[4] = {{at - halfX - halfY, color, {-c, -c}},
                            {at + halfX - halfY, color, {c, -c}},
                            {at + halfX + halfY, color, {c, c}},
                            {at - halfX + halfY, color, {-c, c}}};
  for (int i : {0, 1, 2, 0, 2, 3})
    dynamic_.push_back(q[i]);
}

void SceneRenderer::streak(Vec3 at, Vec3 along, float halfLength, float halfWidth, Vec3 eye,
                           Vec4 color) {
  const Vec3 toEye = eye - at;
  Vec3 across = glm::cross(along, toEye);
  if (engine::length(across) < 1e-5f) return;  // seen end on: nothing of it shows
  across = glm::normalize(across) * halfWidth;
  billboard(at, across, along * halfLength, color, true);
}

void SceneRenderer::collectBursts(const CombatFeedback& combat, const ViewParams& view) {
  const Vec3 right = view.rotation * Vec3(1.f, 0.f, 0.f);
  const Vec3 up = view.rotation * Vec3(0.f, 1.f, 0.f);
  for (const BurstParticle& p : combat.bursts()) {
    Vec4 c = p.color;
    c.a *= 1.f - p.age / p.lifetime;
    // A soft spot shows less than its square, so it is drawn a little larger.
    billboard(p.position, right * (p.size * 0.7f), up * (p.size * 0.7f), c, true);
    ++stats_.particles;
  }
}

void SceneRenderer::drawWeapon(const CombatFeedback& combat, const ViewParams& view, float aspect) {
  const WeaponLook* look = combat.weapon();
  if (!look || combat.scoped() || !lit_.valid()) return;
  // Its own depth range (the depth buffer is cleared for it) and projection.
  const Mat4 viewProj = projectionMatrix(handView(view), aspect) * viewMatrix(view);
  const Mat4 toWorld = glm::translate(Mat4(1.f), view.position) * glm::mat4_cast(view.rotation) *
                       combat.weaponPose();
  glClear(GL_DEPTH_BUFFER_BIT);
  useLit(viewProj);
  // In the hand, out of the world's air and out of the sun's shadow map.
  glUniform4fv(lit_.uniform("uFog"), 1, glm::value_ptr(Vec4(0.f)));
  glUniform1i(lit_.uniform("uShadows"), 0);
  glDepthMask(GL_TRUE);
  glUniform1f(lit_.uniform("uAmbient"), 0.55f);
  drawHand(toWorld);
  drawWeaponParts(*look, toWorld);
  if (combat.flash() > 0.f) drawMuzzleFlash(*look, combat.flash(), toWorld, view, viewProj);
}

void SceneRenderer::drawHand(const Mat4& toWorld) {
  // The hand round the grip and the sleeve running out of the frame.
  const Mat4 grip = toWorld * glm::translate(Mat4(1.f), Vec3(0.f, -0.045f, -0.01f));
  queueShape(static_cast<int>(engine::MeshShape::Box),
             grip * glm::scale(Mat4(1.f), Vec3(0.05f, 0.075f, 0.07f)), {0.78f, 0.58f, 0.44f, 1.f});
  queueShape(static_cast<int>(engine::MeshShape::Cylinder),
             grip * glm::translate(Mat4(1.f), Vec3(0.03f, -0.08f, -0.14f)) *
                 glm::mat4_cast(engine::eulerToQuat({62.f, -14.f, 0.f})) *
                 glm::scale(Mat4(1.f), Vec3(0.075f, 0.3f, 0.075f)),
             {0.3f, 0.32f, 0.2f, 1.f});
}

void SceneRenderer::drawWeaponParts(const WeaponLook& look, const Mat4& toWorld) {
  for (const WeaponPart& part : look.parts) {
    const Mat4 model = toWorld * glm::translate(Mat4(1.f), part.center) *
                       glm::mat4_cast(engine::eulerToQuat(part.euler)) *
                       glm::scale(Mat4(1.f), part.size);
    queueShape(static_cast<int>(part.shape), model, part.color, part.surface);
    ++stats_.weaponParts;
  }
  flushShapes();
}

void SceneRenderer::drawMuzzleFlash(const WeaponLook& look, float f, const Mat4& toWorld,
                                    const ViewParams& view, const Mat4& viewProj) {
  // A soft glow with a few rays at the muzzle, fading outwards, drawn over the gun.
  dynamic_.clear();
  const Vec3 at = Vec3(toWorld * Vec4(look.muzzle, 1.f));
  const Vec3 right = view.rotation * Vec3(1.f, 0.f, 0.f);
  const Vec3 up = view.rotation * Vec3(0.f, 1.f, 0.f);
  const float size = 0.5f * look.flashSize * (0.7f + 0.3f * f);
  auto onScreen = [&](float angle, float r) {
    return at + (right * std::cos(angle) + up * std::sin(angle)) * r;
  };
  billboard(at, right * size, up * size, {1.f, 0.7f, 0.3f, 0.85f * f}, true);
  for (int i = 0; i < 6; ++i) {
    const float a = 1.0471976f * static_cast<float>(i) + 0.3f;
    const float len = size * (i % 2 ? 1.3f : 1.9f);
    dynamic_.push_back({onScreen(a - 0.25f, size * 0.25f), {1.f, 0.9f, 0.6f, f}});
    dynamic_.push_back({onScreen(a + 0.25f, size * 0.25f), {1.f, 0.9f, 0.6f, f}});
    dynamic_.push_back({onScreen(a, len), {1.f, 0.6f, 0.2f, 0.f}});
  }
  billboard(at, right * (size * 0.4f), up * (size * 0.4f), {1.f, 1.f, 0.95f, f}, true);
  glDisable(GL_DEPTH_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  drawColored(viewProj);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  stats_.muzzleFlash = true;
}

void SceneRenderer::collectLines(engine::Engine& e, Vec3 eye) {
  for (engine::LineRenderer* l : e.findObjectsOfType<engine::LineRenderer>()) {
    if (!l->isActiveAndEnabled()) continue;
    Vec3 a = l->start, b = l->end;
    if (l->local) {
      const Mat4 m = placementOf(l->gameObject());
      a = Vec3(m * Vec4(a, 1.f));
      b = Vec3(m * Vec4(b, 1.f));
    }
    Vec3 side = glm::cross(b - a, eye - a);
    const float len = glm::length(side);
    if (len < 1e-6f) continue;  // seen end-on or zero length: nothing to draw
    side *= 0.5f * l->width / len;
    billboard((a + b) * 0.5f, side, (b - a) * 0.5f, l->color, false);
    ++stats_.lines;
  }
}

void SceneRenderer::collectParticles(engine::Engine& e, const ViewParams& view, float dt) {
  std::map<uint64_t, ParticleSim> kept;
  const Vec3 right = view.rotation * Vec3(1.f, 0.f, 0.f);
  const Vec3 up = view.rotation * Vec3(0.f, 1.f, 0.f);
  const Vec3 forward = view.rotation * Vec3(0.f, 0.f, 1.f);
  for (engine::ParticleEmitter* pe : e.findObjectsOfType<engine::ParticleEmitter>()) {
    if (!pe->isActiveAndEnabled()) continue;
    const uint64_t key = keyOf(pe->handleId());
    auto it = particleSims_.find(key);
    ParticleSim sim = it != particleSims_.end() ? std::move(it->second) : ParticleSim{};
    sim.step(*pe, placementOf(pe->gameObject()), pe->isPlaying(), dt);
    const engine::Vec2 size = ParticleSim::sizeOf(pe->kind);
    const bool rain = pe->kind == engine::ParticleKind::Rain;
    for (const Particle& p : sim.particles()) {
      // Behind the eye it would only be clipped away, after costing its triangles.
      if (glm::dot(p.position - view.position, forward) < -0.5f) continue;
      Vec4 c = pe->color;
      c.a *= 1.f - p.age / p.lifetime;  // fade out over the particle's life
      if (rain) {
        // A streak along its fall, gone before it reaches the eye.
        const Vec3 fall = engine::length(p.velocity) > 1e-3f ? glm::normalize(p.velocity) : -up;
        // Never more than a pixel or two wide however near.
        const float d = engine::length(view.position - p.position);
        c.a *= glm::smoothstep(0.8f, 3.f, d);
        streak(p.position, fall, size.y * 0.5f, std::min(size.x * 0.5f, d * 0.002f), view.position,
               c);
        ++stats_.particles;
        continue;
      }
      // Rushing past a fast eye (the free fall) a speck draws out into the line it sweeps in a
      // thirtieth of a second.
      const Vec3 past = p.velocity - eyeVelocity_;
      const float speed = engine::length(past);
      if (speed > kStreakSpeed)
        streak(p.position, past / speed, std::min(speed * 0.03f, 1.5f), size.x * 0.3f,
               view.position, c);
      else
        billboard(p.position, right * (size.x * 0.6f), up * (size.y * 0.6f), c, true);
      ++stats_.particles;
    }
    kept.emplace(key, std::move(sim));
  }
  particleSims_ = std::move(kept);  // emitters gone from the scene drop their particles
}

void SceneRenderer::drawColored(const Mat4& viewProj) {
  if (dynamic_.empty() || !unlit_.valid()) return;
  glUseProgram(unlit_.id());
  glUniformMatrix4fv(unlit_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamic_.size() * sizeof(ColorVertex)),
               dynamic_.data(), GL_STREAM_DRAW);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(dynamic_.size()));
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace render
