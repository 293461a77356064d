// Keeps its object (a camera) facing `lookAtTarget`, except in frames in which the first finger
// moves: then it faces the drag heading, 180 degrees per screen width, accumulated across drags.
// Angles in degrees, points in screen pixels (z = 0).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace game {

class RotateCameraOnTouch : public engine::Component {
  COMMANDO_CLASS(RotateCameraOnTouch)
 public:
  engine::Vec3 FirstPoint{0.f};   // where the current touch began
  engine::Vec3 SecondPoint{0.f};  // the touch in the latest frame in which it moved
  engine::Vec3 ThirdPoint{0.f};   // a copy of SecondPoint
  float xAngle = 0.f;             // heading about the vertical axis
  float yAngle = 0.f;             // from the vertical drag, 90 per screen height; not applied
  float zAngle = 0.f;
  float xAngleTemp = 0.f, yAngleTemp = 0.f, zAngleTemp = 0.f;  // at the touch's start
  engine::GameObject lookAtTarget;                             // required

  void start() override;
  void update() override;
};

}  // namespace game
