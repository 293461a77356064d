// The player's look: turns the view from the touch look vector (or the pointer axes), scaled by
// the sensitivity and the time scale, clamped and smoothed. Sits on the player's camera object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kits {

class MouseLook : public engine::Component {
  COMMANDO_CLASS(MouseLook)
 public:
  bool touchAimingAllowed = false;    // the view turns only while true
  engine::Vec2 touchLookVector{0.f};  // this frame's input: touch-pad axes / 10
  bool inputFromTouch = true;         // otherwise the pointer axes "Mouse X" / "Mouse Y"
  float sensitivity = 4.f;            // configured
  float workingSensitivity = 4.f;     // in use this frame
  bool invertVertical = false;
  float minimumX = -360.f, maximumX = 360.f;  // horizontal look angle, degrees
  float minimumY = -85.f, maximumY = 85.f;    // vertical look angle, degrees
  float smoothSpeed = 0.f;                    // 0: no smoothing
  float rotationX = 0.f;                      // horizontal look angle, degrees
  float rotationY = 0.f;                      // vertical look angle, degrees
  float zoomedFieldOfView = 40.f;
  float fieldOfView = 60.f;

  void setTouchAimingAllowed(bool allowed) { touchAimingAllowed = allowed; }
  // Stores one tenth of each axis as the touch look vector.
  void setTouchLookInput(engine::Vec2 padAxes) { touchLookVector = padAxes / 10.f; }
  // Sets the configured and the working sensitivity at once.
  void setSensitivity(float s) { sensitivity = workingSensitivity = s; }

  float normalFieldOfView = 60.f;  // the field of view when not zoomed

  void start() override;
  void update() override;

 private:
  void updateZoom();
  float smoothedDeltaTime_ = 0.f;
  float appliedX_ = 0.f, appliedY_ = 0.f;  // the angles on the objects, behind while smoothing
};

}  // namespace kits
