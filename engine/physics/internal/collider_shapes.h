// Builds the Bullet shape of a collider from its ShapeDesc at a given scale. Triangle meshes share
// one acceleration tree per TriangleMesh, kept alive by the colliders that use it.
#pragma once

#include <map>
#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/physics_types.h"

namespace engine {

struct BvhMesh;

class MeshShapeCache {
 public:
  std::shared_ptr<BvhMesh> get(const std::shared_ptr<const TriangleMesh>& mesh);

 private:
  std::map<const TriangleMesh*, std::weak_ptr<BvhMesh>> entries_;
};

struct BuiltShape {
  std::shared_ptr<BvhMesh> mesh;  // declared first: the shape refers to it
  std::unique_ptr<btCollisionShape> shape;
};

// Empty shape (after logging) when the description cannot be built.
BuiltShape buildShape(const ShapeDesc& desc, Vec3 scale, MeshShapeCache& meshes);

// Where the shape's centre sits relative to the pose position, before rotation.
inline Vec3 scaledCenter(const ShapeDesc& desc, Vec3 scale) {
  return desc.center * scale;
}

}  // namespace engine
