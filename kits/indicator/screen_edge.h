// Where an indicator for a world point goes on screen. Screen positions are pixels from the
// top-left (y down). Angles are degrees measured on screen from the right (+x) towards the top,
// counter-clockwise: 0 points right, 90 up, -90 down, 180 left; range -180..180.
#pragma once

#include "engine/core/math.h"

namespace kits {

// A perspective view: where the camera is, how it is turned (looking along its +z, +y up), its
// vertical field of view in degrees and the screen size in pixels.
struct ViewCamera {
  engine::Vec3 position{0.f};
  engine::Quat rotation = engine::identityQuat();
  float verticalFieldOfView = 60.f;
  engine::Vec2 screen{1920.f, 1080.f};
};

struct IndicatorPlacement {
  engine::Vec2 position{0.f};  // the point itself when on screen, else on the inset edge
  float angle = 0.f;           // from the screen centre towards the point
  bool onScreen = false;
};

// A point behind the camera (or on its plane) is off screen and points the way the camera would
// turn to face it; straight behind points down. `margin` insets the edge on every side, in pixels.
IndicatorPlacement placeIndicator(const ViewCamera& camera, engine::Vec3 point, float margin);

}  // namespace kits
