/*
 * Works out how loud and how far to one side each world-placed source should sound. placeSources
 * takes the main camera as the ear and runs placeSource for each source that qualifies.
 */
#include "render/spatial_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/visual/camera.h"

namespace render {

SourcePlacement placeSource(engine::Vec3 listener, engine::Quat listenerRotation,
                            engine::Vec3 source, float spatialBlend, float minDistance,
                            float maxDistance) {
  const float blend = std::clamp(spatialBlend, 0.f, 1.f);
  const engine::Vec3 to = source - listener;
  const float d = engine::length(to);
  // The floor keeps the falloff range above zero, and far is never below near, whatever limits the
  // source carries.
  const float near = std::max(0.01f, minDistance);
  const float far = std::max(near, maxDistance);
  float gain = d <= near ? 1.f : near / d;
  // With limits 1 and 11 the fade starts at 9: at distance 10 the gain is 0.1 x (11 - 10) / 2 =
  // 0.05. When near equals far, the first branch catches every distance that would divide by zero.
  const float fadeFrom = far - 0.2f * (far - near);
  if (d >= far)
    gain = 0.f;
  else if (d > fadeFrom)
    gain *= (far - d) / (far - fadeFrom);
  float side = 0.f;
  // A source at the listener's own position has no direction, so it stays centred.
  if (d > 1e-3f) side = glm::dot(to / d, listenerRotation * engine::kRight) * 0.8f;
  // Blend 0 gives full gain and no pan; 0.5 turns a gain of 0.05 into 0.525.
  return {1.f + (gain - 1.f) * blend, side * blend};
}

std::unordered_map<std::string, SourcePlacement> placeSources(engine::Engine& e) {
  std::unordered_map<std::string, SourcePlacement> out;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return out;
  const engine::Vec3 ear = cam->gameObject().position();
  const engine::Quat turn = cam->gameObject().rotation();
  for (engine::AudioSource* s : e.findObjectsOfType<engine::AudioSource>()) {
    if (s->spatialBlend <= 0.f || !s->isActiveAndEnabled()) continue;
    // If two sources share a path, the later one replaces the earlier.
    out[s->gameObject().path()] = placeSource(ear, turn, s->gameObject().position(),
                                              s->spatialBlend, s->minDistance, s->maxDistance);
  }
  return out;
}

}  // namespace render
