/*
 * Creates the directional light and one "Terrain" object that carries both the drawn plane and a
 * static box collider. Both take their width and depth from the same `size`, so what is seen and
 * what is stood on cover the same area.
 */
#include "game/scenes/terrain_builder.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/visual/light.h"
#include "engine/visual/mesh_renderer.h"

namespace game {

void buildSunAndTerrain(engine::Vec3 size, engine::Vec4 color) {
  engine::GameObject sun = engine::createObject("Directional Light");
  sun.setEulerAngles({50.f, -30.f, 0.f});
  sun.addComponent<engine::Light>();
  engine::GameObject terrain = engine::createObject("Terrain");
  terrain.setTag("Terrain");
  auto* ground = terrain.addComponent<engine::MeshRenderer>();
  ground->shape = engine::MeshShape::Plane;
  ground->size = size;
  ground->color = color;
  ground->surface = engine::Surface::Sand;
  auto* floor = terrain.addComponent<engine::BoxCollider>();
  floor->size = {size.x, 1.f, size.z};
  // The box is 1 unit high, so a centre at -0.5 makes it span y = -1 to 0, with its top level with
  // the ground.
  floor->center = {0.f, -0.5f, 0.f};
  floor->isStatic = true;
}

}  // namespace game
