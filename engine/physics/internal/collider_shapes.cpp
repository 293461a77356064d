/*
 * Turns a collider description and a scale into an owned Bullet shape. buildShape makes the scale
 * positive, checks the description and creates the shape, returning an empty result when the check
 * fails. Meshes take a longer path: the cache finds or builds the unscaled tree, and a thin scaled
 * shape wraps it for this collider. The cache holds only weak references, so the BuiltShape must
 * keep its mesh pointer as long as its shape.
 */
#include "engine/physics/internal/collider_shapes.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/physics_log.h"

namespace engine {

// Member order matters: destruction runs in reverse, so the shape goes before the arrays it reads,
// and those before the source mesh.
struct BvhMesh {
  std::shared_ptr<const TriangleMesh> source;  // Bullet reads the arrays in place
  btTriangleIndexVertexArray arrays;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

namespace {

// Zero scale would collapse a shape and break Bullet's inertia and AABB code.
constexpr float kMinScale = 1e-4f;

// Drops the sign and applies the floor, so (-2, 0, 1) becomes (2, 0.0001, 1).
Vec3 absScale(Vec3 s) {
  return {std::max(std::abs(s.x), kMinScale), std::max(std::abs(s.y), kMinScale),
          std::max(std::abs(s.z), kMinScale)};
}

bool validMesh(const TriangleMesh& m) {
  if (m.vertices.empty() || m.indices.empty() || m.indices.size() % 3 != 0) return false;
  // Bullet follows indices without checking them, so one past the end would read outside the
  // vertex array.
  return std::all_of(m.indices.begin(), m.indices.end(),
                     [&](uint32_t i) { return i < m.vertices.size(); });
}

}  // namespace

std::shared_ptr<BvhMesh> MeshShapeCache::get(const std::shared_ptr<const TriangleMesh>& mesh) {
  auto it = entries_.find(mesh.get());
  if (it != entries_.end()) {
    // A live entry owns its source mesh, so this address cannot have passed to another mesh. An
    // expired entry is rebuilt and overwritten below.
    if (auto live = it->second.lock()) return live;
  }
  auto built = std::make_shared<BvhMesh>();
  built->source = mesh;
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(uint32_t);
  part.m_numVertices = static_cast<int>(mesh->vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
  part.m_vertexStride = sizeof(Vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  built->arrays.addIndexedMesh(part, PHY_INTEGER);
  // The flags ask for compressed bounds and for the tree to be built right here, so the arrays
  // must be filled by now.
  built->shape = std::make_unique<btBvhTriangleMeshShape>(&built->arrays, true, true);
  entries_[mesh.get()] = built;
  return built;
}

BuiltShape buildShape(const ShapeDesc& desc, Vec3 scale, MeshShapeCache& meshes) {
  Vec3 s = absScale(scale);
  BuiltShape out;
  switch (desc.kind) {
    case ShapeKind::Box:
      // Written as a negated test so that NaN is rejected too.
      if (!(desc.halfExtents.x > 0.f && desc.halfExtents.y > 0.f && desc.halfExtents.z > 0.f)) {
        logPhysicsProblemOnce("box collider needs positive half extents");
        return out;
      }
      out.shape = std::make_unique<btBoxShape>(toBt(desc.halfExtents * s));
      break;
    case ShapeKind::Sphere:
      if (!(desc.radius > 0.f)) {
        logPhysicsProblemOnce("sphere collider needs a positive radius");
        return out;
      }
      // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) gives
      // 1.5.
      out.shape = std::make_unique<btSphereShape>(desc.radius * std::max({s.x, s.y, s.z}));
      break;
    case ShapeKind::Capsule: {
      if (!(desc.radius > 0.f && desc.height >= 0.f)) {
        logPhysicsProblemOnce("capsule collider needs a positive radius");
        return out;
      }
      // The capsule stands along y, so only x and z widen it. Height includes both caps: radius
      // 0.5 and height 2 at scale 1 leave a cylinder of 1.
      float r = desc.radius * std::max(s.x, s.z);
      // A capsule shorter than its two caps is a sphere, as in the usual editors.
      float cylinder = std::max(0.f, desc.height * s.y - 2.f * r);
      out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ShapeKind::Mesh:
      if (!desc.mesh || !validMesh(*desc.mesh)) {
        logPhysicsProblemOnce("mesh collider needs triangles with indices inside the vertices");
        return out;
      }
      out.mesh = meshes.get(desc.mesh);
      // Signed scale: a mirrored mesh stays mirrored.
      out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(
          out.mesh->shape.get(), btVector3(std::copysign(s.x, scale.x), std::copysign(s.y, scale.y),
                                           std::copysign(s.z, scale.z)));
      break;
  }
  return out;
}

}  // namespace engine
