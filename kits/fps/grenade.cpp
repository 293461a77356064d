#include "kits/fps/grenade.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "kits/fps/impact_effects.h"
#include "kits/fps/weapon_slot.h"

namespace kits {

const engine::ClassInfo& Grenade::staticClassInfo() {
  static const auto info =
      engine::describeClass<Grenade, engine::Component>("Grenade", [](auto& c) {
        c.field("fuse", &Grenade::fuse);
        c.field("damage", &Grenade::damage);
        c.field("blastRadius", &Grenade::blastRadius);
        c.op("Detonate", &Grenade::detonate);
      });
  return info;
}

void Grenade::start() {
  // After the build batch, once the body is in the world.
  if (auto* body = getComponent<engine::Rigidbody>()) body->setVelocity(launchVelocity);
}

void Grenade::update() {
  if (detonated_) {
    engine::destroy(gameObject());
    return;
  }
  fuse -= engine::Time::deltaTime();
  if (fuse <= 0.f) detonate();
}

void Grenade::detonate() {
  if (detonated_) return;
  detonated_ = true;
  engine::GameObject self = gameObject();
  engine::Vec3 center = self.position();
  // Out of the queries first so the shell does not shadow its own blast.
  if (auto* c = getComponent<engine::Collider>()) c->setEnabled(false);
  alertReceiversNear(center, alertRadius);
  damageInBlast(center, blastRadius, damage);
  if (onDetonate) onDetonate(center);
  // The body goes this frame and the object the next: Rigidbody's disable hook reads its object,
  // which must still be alive then.
  if (auto* body = getComponent<engine::Rigidbody>()) engine::destroy(body);
}

engine::GameObject spawnGrenade(const GrenadeWeapon& weapon, engine::Vec3 position,
                                engine::Vec3 velocity) {
  engine::Engine& e = engine::Engine::current();
  engine::Engine::BuildBatch batch(e);
  engine::GameObject o = e.createObject("Grenade");
  o.setPosition(position);
  auto* shell = o.addComponent<engine::SphereCollider>();
  shell->radius = 0.08f;
  auto* body = o.addComponent<engine::Rigidbody>();
  body->mass = 0.4f;
  body->drag = 0.2f;
  auto* g = o.addComponent<Grenade>();
  g->fuse = weapon.fuse;
  g->damage = weapon.damage;
  g->blastRadius = weapon.blastRadius;
  g->alertRadius = weapon.alertRadius;
  g->launchVelocity = velocity;
  return o;
}

}  // namespace kits
