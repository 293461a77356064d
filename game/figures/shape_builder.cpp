/*
 * Creates a named child under the parent, places it in the parent's space and gives it a mesh
 * renderer. The size goes to the renderer and not to the object's scale, so the piece can hold
 * children unstretched.
 */
#include "game/figures/shape_builder.h"

#include "engine/core/engine.h"

namespace game {

engine::GameObject shapeObject(const std::string& name, engine::GameObject parent,
                               engine::MeshShape shape, engine::Vec3 size, engine::Vec4 color,
                               engine::Vec3 localPosition, engine::Vec3 localEuler) {
  engine::GameObject o = engine::createObject(name, parent);
  o.setLocalPosition(localPosition);
  o.setLocalEulerAngles(localEuler);
  auto* m = o.addComponent<engine::MeshRenderer>();
  m->shape = shape;
  m->size = size;
  m->color = color;
  return o;
}

}  // namespace game
