#include "render/scene_renderer.h"

#include <algorithm>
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

namespace render {

namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

const char* kLitVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
out vec3 vNormal;
void main() {
  vNormal = mat3(transpose(inverse(uModel))) * aNormal;
  gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
}
)";
const char* kLitFs = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
  vec3 lighting = vec3(0.35) + uLightColor * diffuse * 0.75;
  fragColor = vec4(uColor.rgb * lighting, uColor.a);
}
)";
const char* kUnlitVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
const char* kUnlitFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

uint64_t keyOf(engine::HandleId id) {
  return (static_cast<uint64_t>(id.index) << 32) | id.gen;
}

Mat4 placementOf(engine::GameObject o) {
  return glm::translate(Mat4(1.f), o.position()) * glm::mat4_cast(o.rotation()) *
         glm::scale(Mat4(1.f), o.lossyScale());
}

void* offsetPtr(size_t bytes) {
  return reinterpret_cast<void*>(bytes);
}

}  // namespace

SceneRenderer::SceneRenderer() : lit_(kLitVs, kLitFs), unlit_(kUnlitVs, kUnlitFs) {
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
  glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
  for (GpuMesh& m : shapes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteVertexArrays(1, &m.vao);
  }
  glDeleteBuffers(1, &dynVbo_);
  glDeleteVertexArrays(1, &dynVao_);
}

void SceneRenderer::draw(engine::Engine& e, int width, int height, float dt) {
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
  glViewport(0, 0, width, height);
  glClearColor(background.r, background.g, background.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (width > 0 && height > 0) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 viewProj = projectionMatrix(view, aspect) * viewMatrix(view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawMeshes(e, viewProj);
    stats_.meshes += skinned_.draw(e, viewProj);
    dynamic_.clear();
    collectLines(e, view.position);
    collectParticles(e, view, dt);
    drawColored(viewProj);
    glDisable(GL_DEPTH_TEST);
  }
  if (previous && previous != &e) previous->makeCurrent();
}

void SceneRenderer::drawMeshes(engine::Engine& e, const Mat4& viewProj) {
  if (!lit_.valid()) return;
  Vec3 toLight = glm::normalize(Vec3(-0.4f, 1.f, -0.3f));
  Vec3 lightColor{1.f, 0.97f, 0.9f};
  for (engine::Light* l : e.findObjectsOfType<engine::Light>()) {
    if (!l->isActiveAndEnabled() || l->type != engine::LightType::Directional) continue;
    toLight = -glm::normalize(l->gameObject().forward());
    lightColor = l->color * l->intensity;
    break;
  }
  glUseProgram(lit_.id());
  glUniformMatrix4fv(lit_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(lit_.uniform("uToLight"), 1, glm::value_ptr(toLight));
  glUniform3fv(lit_.uniform("uLightColor"), 1, glm::value_ptr(lightColor));
  const int modelLoc = lit_.uniform("uModel"), colorLoc = lit_.uniform("uColor");

  std::vector<engine::MeshRenderer*> meshes = e.findObjectsOfType<engine::MeshRenderer>();
  // Opaque first so see-through shapes blend over what is behind them.
  std::stable_partition(meshes.begin(), meshes.end(),
                        [](const engine::MeshRenderer* m) { return m->color.a >= 1.f; });
  for (engine::MeshRenderer* m : meshes) {
    if (!m->isActiveAndEnabled()) continue;
    const int shape = static_cast<int>(m->shape);
    if (shape < 0 || shape >= 5) continue;
    Vec3 scale = m->size;
    if (m->shape == engine::MeshShape::Capsule) scale.y *= 0.5f;  // the unit capsule is 2 tall
    const Mat4 model = placementOf(m->gameObject()) * glm::translate(Mat4(1.f), m->center) *
                       glm::scale(Mat4(1.f), scale);
    glUniformMatrix4fv(modelLoc, 1, GL_FALSE, glm::value_ptr(model));
    glUniform4fv(colorLoc, 1, glm::value_ptr(m->color));
    glDepthMask(m->color.a >= 1.f ? GL_TRUE : GL_FALSE);
    glBindVertexArray(shapes_[shape].vao);
    glDrawArrays(GL_TRIANGLES, 0, shapes_[shape].count);
    ++stats_.meshes;
  }
  glDepthMask(GL_TRUE);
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
    const ColorVertex q[4] = {
        {a - side, l->color}, {a + side, l->color}, {b + side, l->color}, {b - side, l->color}};
    for (int i : {0, 1, 2, 0, 2, 3})
      dynamic_.push_back(q[i]);
    ++stats_.lines;
  }
}

void SceneRenderer::collectParticles(engine::Engine& e, const ViewParams& view, float dt) {
  std::map<uint64_t, ParticleSim> kept;
  const Vec3 right = view.rotation * Vec3(1.f, 0.f, 0.f);
  const Vec3 up = view.rotation * Vec3(0.f, 1.f, 0.f);
  for (engine::ParticleEmitter* pe : e.findObjectsOfType<engine::ParticleEmitter>()) {
    if (!pe->isActiveAndEnabled()) continue;
    const uint64_t key = keyOf(pe->handleId());
    auto it = particleSims_.find(key);
    ParticleSim sim = it != particleSims_.end() ? std::move(it->second) : ParticleSim{};
    sim.step(*pe, placementOf(pe->gameObject()), pe->isPlaying(), dt);
    const engine::Vec2 size = ParticleSim::sizeOf(pe->kind);
    const Vec3 dx = right * (size.x * 0.5f), dy = up * (size.y * 0.5f);
    for (const Particle& p : sim.particles()) {
      Vec4 c = pe->color;
      c.a *= 1.f - p.age / p.lifetime;  // fade out over the particle's life
      const ColorVertex q[4] = {{p.position - dx - dy, c},
                                {p.position + dx - dy, c},
                                {p.position + dx + dy, c},
                                {p.position - dx + dy, c}};
      for (int i : {0, 1, 2, 0, 2, 3})
        dynamic_.push_back(q[i]);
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
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace render
