// What the window draws for an object: a simple shape with a size and a colour, in the object's
// local space (centred on its position, scaled by its transform).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class MeshShape { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4 };

// What a shape is made of; the window paints a procedural texture for it over the colour.
enum class Surface { Plain = 0, Sand = 1, Rock = 2, Concrete = 3, Wood = 4, Metal = 5 };

class MeshRenderer : public Component {
  COMMANDO_CLASS(MeshRenderer)
 public:
  MeshShape shape = MeshShape::Box;
  Vec3 size{1.f};  // full extents in local units (a plane uses x and z)
  Vec3 center{0.f};
  Vec4 color{0.7f, 0.7f, 0.7f, 1.f};
  Surface surface = Surface::Plain;
  bool castShadows = true;
};

}  // namespace engine
