// Where each world-placed sound source sits for the listener (the main camera): a distance
// gain and a left/right pan for the window's mixer, keyed by the source's object path.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/math.h"
#include "render/voice_mixer.h"

namespace engine {
class AudioSource;
class Engine;
}  // namespace engine

namespace render {

// Gain 1 up to minDistance, then falling as minDistance / distance, and faded to 0 over the last
// fifth before maxDistance; pan from the side the source is on, at most 0.8 either way.
SourcePlacement placeSource(engine::Vec3 listener, engine::Quat listenerRotation,
                            engine::Vec3 source, float spatialBlend, float minDistance,
                            float maxDistance);

// Placements of every active source with a spatial blend above 0, heard from the main camera.
std::unordered_map<std::string, SourcePlacement> placeSources(engine::Engine& e);

}  // namespace render
