// A camera: the view the window renders from. The main camera is the first enabled camera on an
// active object tagged "MainCamera", else the first enabled camera in scene order.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
  COMMANDO_CLASS(Camera)
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 1000.f;
  Vec4 background{0.45f, 0.6f, 0.8f, 1.f};
  int depth = 0;  // higher draws later

  static Camera* main();
};

}  // namespace engine
