/*
 * Drives the simulated body behind a game object's first usable collider, looking up the physics
 * system and that collider on each call instead of keeping pointers to them. Enabling only queues
 * the component, while a velocity or impulse pushes the settings at once. If either the system or
 * the collider is absent, calls do nothing and the velocity reads as zero.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

namespace engine {

const ClassInfo& Rigidbody::staticClassInfo() {
  static const auto info = describeClass<Rigidbody, Component>("Rigidbody", [](auto& c) {
    c.field("mass", &Rigidbody::mass);
    c.field("drag", &Rigidbody::drag);
    c.field("useGravity", &Rigidbody::useGravity);
    c.getter("velocity", [](const Rigidbody& r) { return r.velocity(); });
  });
  return info;
}

// With several colliders on the object, the first one that is enabled and not destroyed stands for
// the body; disabling it can therefore change which collider later calls reach.
Collider* Rigidbody::bodyCollider() const {
  for (Collider* c : gameObject().getComponents<Collider>())
    if (!c->isDestroyed() && c->isActiveAndEnabled()) return c;
  return nullptr;
}

void Rigidbody::applySettings() {
  PhysicsSystem* s = currentSystem<PhysicsSystem>();
  Collider* c = bodyCollider();
  if (!s || !c) return;
  s->syncOne(*c);
  // A Dynamic body keeps its mass; choose it before the first step.
  s->applyBody(*c, this);
  applied_ = true;
}

Vec3 Rigidbody::velocity() const {
  PhysicsSystem* s = currentSystem<PhysicsSystem>();
  Collider* c = bodyCollider();
  return s && c ? s->world().velocity(c->colliderId()) : Vec3(0.f);
}

void Rigidbody::setVelocity(Vec3 v) {
  // The world ignores a velocity for a collider that is not Dynamic, so the settings go in first;
  // otherwise one set right after addComponent would be lost.
  applySettings();
  if (PhysicsSystem* s = currentSystem<PhysicsSystem>())
    if (Collider* c = bodyCollider()) s->world().setVelocity(c->colliderId(), v);
}

void Rigidbody::addImpulse(Vec3 impulse) {
  applySettings();
  if (PhysicsSystem* s = currentSystem<PhysicsSystem>())
    if (Collider* c = bodyCollider()) s->world().addImpulse(c->colliderId(), impulse);
}

void Rigidbody::onEnable() {
  // Settings are applied lazily so builders can set mass after addComponent.
  applied_ = false;
  if (PhysicsSystem* s = currentSystem<PhysicsSystem>()) s->queueBody(*this);
}

void Rigidbody::onDisable() {
  applied_ = false;
  PhysicsSystem* s = currentSystem<PhysicsSystem>();
  Collider* c = bodyCollider();
  // Null stands for having no Rigidbody any more.
  if (s && c) s->applyBody(*c, nullptr);
}

void Rigidbody::onDestroy() {
  onDisable();
}

}  // namespace engine
