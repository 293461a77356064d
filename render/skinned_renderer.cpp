/*
 * Draws posed bodies from static vertex buffers, so that a frame sends only matrices and a few
 * uniforms. draw() sets the light, fog and camera once for all bodies, then gives each body its
 * joint matrices, its placement and a detail level chosen by distance. upload() builds the buffers
 * for all levels when a model is first met and keeps them until the destructor, which needs the GL
 * context still current.
 */
#include "render/skinned_renderer.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/visual/light.h"
#include "engine/visual/skinned_mesh_renderer.h"
#include "render/gl.h"

namespace render {

namespace {

using engine::Mat4;
using engine::Vec3;

// Blends two joint matrices by weight, then applies the body's placement. The size of uSkin must
// equal kMaxJoints, and the locations must follow the attribute order in uploadMesh.
const char* kSkinnedVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aJoints;
layout(location = 4) in vec2 aWeights;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat4 uSkin[32];
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
  mat4 skin = uSkin[int(aJoints.x)] * aWeights.x + uSkin[int(aJoints.y)] * aWeights.y;
  mat4 world = uModel * skin;
  // Joints turn and move, and bodies scale evenly: the rotation part turns normals as it is
  // (lengths are put right in the fragment shader).
  vNormal = mat3(world) * aNormal;
  vColor = aColor;
  vec4 at = world * vec4(aPos, 1.0);
  vWorld = at.xyz;
  gl_Position = uViewProj * at;
}
)";
// Fog grows with the square of distance times density: at density 0.01 and 100 units d is 1, so
// the pixel is 1 - exp(-1) = 63% horizon colour. The constant 0.35 keeps sides turned away from
// the light visible.
const char* kSkinnedFs = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec4 uFog;  // rgb: horizon colour, a: density per unit (0: none), as the world's
uniform vec3 uEye;
out vec4 fragColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
  vec3 lighting = vec3(0.35) + uLightColor * diffuse * 0.75;
  float d = length(uEye - vWorld) * uFog.a;
  fragColor = vec4(mix(vColor.rgb * lighting, uFog.rgb, 1.0 - exp(-d * d)), vColor.a);
}
)";

// glVertexAttribPointer takes its byte offset into the bound buffer in the form of a pointer.
void* offsetPtr(size_t bytes) {
  return reinterpret_cast<void*>(bytes);
}

}  // namespace

SkinnedRenderer::SkinnedRenderer() : program_(kSkinnedVs, kSkinnedFs) {}

SkinnedRenderer::~SkinnedRenderer() {
  for (Uploaded& u : uploaded_)
    for (Mesh& m : u.detail) {
      glDeleteBuffers(1, &m.vbo);
      glDeleteVertexArrays(1, &m.vao);
    }
}

SkinnedRenderer::Mesh SkinnedRenderer::uploadMesh(const std::vector<SkinnedVertex>& verts) {
  Mesh m;
  m.count = static_cast<int>(verts.size());
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  // The vertex array records each attribute together with the buffer bound at that moment, so both
  // must be bound before the attributes are described.
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(SkinnedVertex)),
               verts.data(), GL_STATIC_DRAW);
  struct Attribute {
    int size;
    size_t offset;
  };
  // The index in this table is the shader's attribute location, so the order matters.
  const Attribute attributes[] = {{3, offsetof(SkinnedVertex, position)},
                                  {3, offsetof(SkinnedVertex, normal)},
                                  {4, offsetof(SkinnedVertex, color)},
                                  {2, offsetof(SkinnedVertex, joints)},
                                  {2, offsetof(SkinnedVertex, weights)}};
  for (unsigned i = 0; i < std::size(attributes); ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(SkinnedVertex),
                          offsetPtr(attributes[i].offset));
  }
  glBindVertexArray(0);
  return m;
}

const SkinnedRenderer::Uploaded& SkinnedRenderer::upload(
    const std::shared_ptr<const engine::SkinnedModel>& model) {
  // Models are matched by pointer, not by content: two equal models at different addresses get
  // separate buffers.
  for (const Uploaded& u : uploaded_)
    if (u.model == model) return u;
  Uploaded u;
  u.model = model;
  for (size_t i = 0; i < std::size(kDetails); ++i)
    u.detail[i] = uploadMesh(buildSkinnedVertices(*model, kDetails[i].segments));
  // Copying is harmless because Mesh holds bare GL names and has no destructor; the names are
  // deleted only in ~SkinnedRenderer.
  uploaded_.push_back(u);
  // The reference lasts only until another upload grows the vector; draw() uses it within a single
  // pass of its loop.
  return uploaded_.back();
}

int SkinnedRenderer::draw(engine::Engine& e, const Mat4& viewProj, engine::Vec4 fog, Vec3 eye) {
  if (!program_.valid()) return 0;
  std::vector<engine::SkinnedMeshRenderer*> bodies =
      e.findObjectsOfType<engine::SkinnedMeshRenderer>();
  if (bodies.empty()) return 0;
  // This direction and colour apply when the scene has no active directional light.
  Vec3 toLight = glm::normalize(Vec3(-0.4f, 1.f, -0.3f));
  Vec3 lightColor{1.f, 0.97f, 0.9f};
  for (engine::Light* l : e.findObjectsOfType<engine::Light>()) {
    if (!l->isActiveAndEnabled() || l->type != engine::LightType::Directional) continue;
    // The light shines along its forward axis, while the shader wants the direction back towards
    // it.
    toLight = -glm::normalize(l->gameObject().forward());
    lightColor = l->color * l->intensity;
    break;
  }
  glUseProgram(program_.id());
  glUniformMatrix4fv(program_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(program_.uniform("uToLight"), 1, glm::value_ptr(toLight));
  glUniform3fv(program_.uniform("uLightColor"), 1, glm::value_ptr(lightColor));
  glUniform4fv(program_.uniform("uFog"), 1, glm::value_ptr(fog));
  glUniform3fv(program_.uniform("uEye"), 1, glm::value_ptr(eye));
  const int modelLoc = program_.uniform("uModel"), skinLoc = program_.uniform("uSkin");
  std::vector<Mat4> skin;
  int drawn = 0;
  for (engine::SkinnedMeshRenderer* body : bodies) {
    if (!body->isActiveAndEnabled() || !body->model) continue;
    const Uploaded& mesh = upload(body->model);
    const int joints = body->model->rig.skeleton.size();
    // Refilled for every body, so no matrix of the previous one remains; joints that get no copy
    // below keep the identity, which is the rest pose.
    skin.assign(kMaxJoints, Mat4(1.f));
    const std::vector<Mat4>& posed = body->skin();
    // Until its first late update a body shows its rest pose.
    std::copy_n(posed.begin(), std::min<size_t>(posed.size(), std::min(joints, kMaxJoints)),
                skin.begin());
    engine::GameObject o = body->gameObject();
    // Read from right to left: scale, then turn, then move.
    const Mat4 placement = glm::translate(Mat4(1.f), o.position()) * glm::mat4_cast(o.rotation()) *
                           glm::scale(Mat4(1.f), o.lossyScale());
    glUniformMatrix4fv(modelLoc, 1, GL_FALSE, glm::value_ptr(placement));
    glUniformMatrix4fv(skinLoc, kMaxJoints, GL_FALSE, glm::value_ptr(skin[0]));
    const float away = engine::length(o.position() - eye);
    size_t level = 0;
    // A body 15 units away passes the 8 unit limit but not the 20 unit one, so it takes level 1
    // with 12 segments. The first test stops at the last level.
    while (level + 1 < std::size(kDetails) && away > kDetails[level].upTo)
      ++level;
    glBindVertexArray(mesh.detail[level].vao);
    glDrawArrays(GL_TRIANGLES, 0, mesh.detail[level].count);
    ++drawn;
  }
  glBindVertexArray(0);
  return drawn;
}

}  // namespace render
