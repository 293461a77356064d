// Class tables of the visual descriptors, so the inspector and scenarios can read them.
#include "engine/core/engine.h"
#include "engine/visual/camera.h"
#include "engine/visual/light.h"
#include "engine/visual/line_renderer.h"
#include "engine/visual/mesh_renderer.h"
#include "engine/visual/particle_emitter.h"

namespace engine {

// The table is built on the first call and kept in a function-local static, so later calls return
// the same object. The strings are the names by which fields are looked up, separate from the C++
// members; castShadows has no entry and cannot be reached through the table.
const ClassInfo& MeshRenderer::staticClassInfo() {
  static const auto info = describeClass<MeshRenderer, Component>("MeshRenderer", [](auto& c) {
    c.field("shape", &MeshRenderer::shape);
    c.field("size", &MeshRenderer::size);
    c.field("center", &MeshRenderer::center);
    c.field("color", &MeshRenderer::color);
    c.field("surface", &MeshRenderer::surface);
  });
  return info;
}

// The background colour is left out of this table.
const ClassInfo& Camera::staticClassInfo() {
  static const auto info = describeClass<Camera, Component>("Camera", [](auto& c) {
    c.field("fieldOfView", &Camera::fieldOfView);
    c.field("nearClip", &Camera::nearClip);
    c.field("farClip", &Camera::farClip);
    c.field("depth", &Camera::depth);
  });
  return info;
}

const ClassInfo& Light::staticClassInfo() {
  static const auto info = describeClass<Light, Component>("Light", [](auto& c) {
    c.field("type", &Light::type);
    c.field("color", &Light::color);
    c.field("intensity", &Light::intensity);
    c.field("range", &Light::range);
  });
  return info;
}

// playing_ is private, so its state is exposed through a getter and changed through the two
// operations. A UI listener can name them: class "ParticleEmitter" with operation "Play" starts
// the effect.
const ClassInfo& ParticleEmitter::staticClassInfo() {
  static const auto info =
      describeClass<ParticleEmitter, Component>("ParticleEmitter", [](auto& c) {
        c.field("kind", &ParticleEmitter::kind);
        c.field("rate", &ParticleEmitter::rate);
        c.getter("isPlaying", [](const ParticleEmitter& p) { return p.isPlaying(); });
        c.op("Play", &ParticleEmitter::play);
        c.op("Stop", &ParticleEmitter::stop);
      });
  return info;
}

const ClassInfo& LineRenderer::staticClassInfo() {
  static const auto info = describeClass<LineRenderer, Component>("LineRenderer", [](auto& c) {
    c.field("start", &LineRenderer::start);
    c.field("end", &LineRenderer::end);
    c.field("width", &LineRenderer::width);
    c.field("color", &LineRenderer::color);
  });
  return info;
}

// One walk over the objects serves both rules: it remembers the first live camera as a fallback
// and stops at the first live one tagged "MainCamera". With an untagged A before a tagged B the
// result is B; without B it is A. Returns null when no camera is active and enabled.
Camera* Camera::main() {
  Engine& e = Engine::current();
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  e.forEachObject(
      [&](GameObject o) {
        for (Component* c : o.components()) {
          auto* cam = dynamic_cast<Camera*>(c);
          // Tested before the tag, so a disabled camera tagged "MainCamera" does not displace a
          // working one.
          if (!cam || !cam->isActiveAndEnabled()) continue;
          if (!first) first = cam;
          if (o.tag() == "MainCamera") {
            tagged = cam;
            return false;
          }
        }
        return true;
      },
      false);
  return tagged ? tagged : first;
}

}  // namespace engine
