// A light for the window's renderer.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };

class Light : public Component {
  COMMANDO_CLASS(Light)
 public:
  LightType type = LightType::Directional;
  Vec3 color{1.f, 0.97f, 0.9f};
  float intensity = 1.f;
  float range = 10.f;      // point and spot lights, units
  float spotAngle = 30.f;  // degrees
};

}  // namespace engine
