/*
 * Describes the collider classes' fields to the engine's class registry and passes each collider's
 * life events on to the PhysicsSystem. Enabling registers the collider, disabling or destroying
 * takes it out, and setTrigger() and refreshShape() carry later changes to an entry that already
 * exists. Each of these looks up the current system first; without one the component only keeps
 * its own fields.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/character_controller_component.h"
#include "engine/physics/physics_system.h"

namespace engine {

const ClassInfo& Collider::staticClassInfo() {
  static const auto info = describeClass<Collider, Component>("Collider", [](auto& c) {
    c.field("isTrigger", &Collider::isTrigger);
    c.field("isStatic", &Collider::isStatic);
    c.getter("enabled", [](const Collider& x) { return x.enabled(); });
  });
  return info;
}

const ClassInfo& BoxCollider::staticClassInfo() {
  static const auto info = describeClass<BoxCollider, Collider>("BoxCollider", [](auto& c) {
    c.field("center", &BoxCollider::center);
    c.field("size", &BoxCollider::size);
  });
  return info;
}

const ClassInfo& SphereCollider::staticClassInfo() {
  static const auto info = describeClass<SphereCollider, Collider>("SphereCollider", [](auto& c) {
    c.field("center", &SphereCollider::center);
    c.field("radius", &SphereCollider::radius);
  });
  return info;
}

const ClassInfo& CapsuleCollider::staticClassInfo() {
  static const auto info = describeClass<CapsuleCollider, Collider>("CapsuleCollider", [](auto& c) {
    c.field("center", &CapsuleCollider::center);
    c.field("radius", &CapsuleCollider::radius);
    c.field("height", &CapsuleCollider::height);
  });
  return info;
}

const ClassInfo& MeshCollider::staticClassInfo() {
  static const auto info = describeClass<MeshCollider, Collider>("MeshCollider", [](auto& c) {
    // Derived from the index buffer, three indices to a triangle: 36 indices read as 12. A
    // collider without a mesh reads as 0.
    c.getter("triangles", [](const MeshCollider& m) {
      return m.mesh ? static_cast<int>(m.mesh->indices.size() / 3) : 0;
    });
  });
  return info;
}

void Collider::setTrigger(bool trigger) {
  isTrigger = trigger;
  // Before the entry is built id_ is null and only the field changes; the build reads isTrigger
  // later.
  if (auto* s = currentSystem<PhysicsSystem>(); s && id_) s->world().setTrigger(id_, trigger);
}

void Collider::refreshShape() {
  if (auto* s = currentSystem<PhysicsSystem>()) s->rebuild(*this);
}

void Collider::onEnable() {
  if (auto* s = currentSystem<PhysicsSystem>()) {
    s->add(*this);
  } else {
    logOnce("Collider:no system", "Collider: no PhysicsSystem in the engine; colliders are inert");
  }
}

void Collider::onDisable() {
  if (auto* s = currentSystem<PhysicsSystem>()) s->remove(*this);
}

// If onDisable() has already run, remove() finds the collider unregistered and returns at once.
void Collider::onDestroy() {
  if (auto* s = currentSystem<PhysicsSystem>()) s->remove(*this);
}

}  // namespace engine
