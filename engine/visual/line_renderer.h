// A line or tracer between two points (world space unless `local`), with a width and a colour.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class LineRenderer : public Component {
  COMMANDO_CLASS(LineRenderer)
 public:
  Vec3 start{0.f};
  Vec3 end{0.f, 0.f, 1.f};
  bool local = true;  // points in the object's local space (a tracer along its forward axis)
  float width = 0.02f;
  Vec4 color{1.f, 0.9f, 0.5f, 1.f};
};

}  // namespace engine
