// Collider components: a shape on a scene object, placed in the PhysicsSystem's world while the
// component is enabled and its object active. The object's layer is the collider's layer. Shape
// fields may be set right after addComponent: the world entry is built at the next step or query;
// later shape changes take effect after refreshShape().
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsSystem;

class Collider : public Component {
  COMMANDO_CLASS(Collider)
 public:
  bool isTrigger = false;
  // Scenery that never moves: set by scene builders. Everything else is Kinematic until a
  // Rigidbody makes it Dynamic.
  bool isStatic = false;

  virtual ShapeDesc shape() const = 0;
  // Null while the collider is out of the world (disabled, inactive, not yet built).
  ColliderId colliderId() const { return id_; }
  void setTrigger(bool trigger);
  // Rebuilds the world entry from the current shape fields.
  void refreshShape();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  // Characters use their own motion; plain colliders follow isStatic.
  virtual Motion baseMotion() const { return isStatic ? Motion::Static : Motion::Kinematic; }
  // Transform version last copied into the world.
  uint64_t syncedVersion_ = 0;

 private:
  friend class PhysicsSystem;
  ColliderId id_;
  bool registered_ = false;  // known to the system (maybe still waiting to be built)
  uint64_t syncOrder_ = 0;   // rises with each build: the order in which syncs visit colliders
};

class BoxCollider : public Collider {
  COMMANDO_CLASS(BoxCollider)
 public:
  Vec3 center{0.f};
  Vec3 size{1.f};  // full edge lengths, local units
  ShapeDesc shape() const override { return ShapeDesc::box(size * 0.5f, center); }
};

class SphereCollider : public Collider {
  COMMANDO_CLASS(SphereCollider)
 public:
  Vec3 center{0.f};
  float radius = 0.5f;
  ShapeDesc shape() const override { return ShapeDesc::sphere(radius, center); }
};

class CapsuleCollider : public Collider {
  COMMANDO_CLASS(CapsuleCollider)
 public:
  Vec3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;  // along local y, caps included
  ShapeDesc shape() const override { return ShapeDesc::capsule(radius, height, center); }
};

// Static triangle geometry; the mesh is shared by every collider built from it.
class MeshCollider : public Collider {
  COMMANDO_CLASS(MeshCollider)
 public:
  std::shared_ptr<const TriangleMesh> mesh;
  ShapeDesc shape() const override { return ShapeDesc::triangleMesh(mesh); }
};

// What onCollisionEnter receives, seen from the receiving object. Pointers stay valid only during
// the callback. `normal` points from the contact towards the receiver; `relativeVelocity` is the
// receiver's velocity minus the other's.
struct Collision {
  Collider* thisCollider = nullptr;
  Collider* collider = nullptr;  // the other collider
  GameObject gameObject;         // the other collider's object
  Vec3 point{0.f};
  Vec3 normal{0.f};
  Vec3 relativeVelocity{0.f};
};

}  // namespace engine
