// View and projection in the engine's left-handed convention (x right, y up, z forward) for
// OpenGL clip space: a point to the camera's right lands at positive x on screen, depth grows
// along the camera's forward axis.
#pragma once

#include "engine/core/math.h"

namespace render {

struct ViewParams {
  engine::Vec3 position{0.f, 1.f, -10.f};
  engine::Quat rotation{1.f, 0.f, 0.f, 0.f};
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 1000.f;
};

// World to camera space: the inverse of the camera's placement (scale ignored).
engine::Mat4 viewMatrix(const ViewParams& v);
// aspect = width / height; the result maps camera z in [near, far] to depth -1..1.
engine::Mat4 projectionMatrix(const ViewParams& v, float aspect);

// The view the weapon in the hand is drawn with: the eye's, with its own narrower field of view
// and a near plane close enough that the gun never sinks into a wall.
ViewParams handView(const ViewParams& eye);

// The camera used when a scene has none: above and behind the origin, looking at it.
ViewParams defaultView();

}  // namespace render
