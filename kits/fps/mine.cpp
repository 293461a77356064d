/*
 * Sets off a blast through damageInBlast, once, either when a fitting object enters the trigger or
 * when Explode is called directly.
 */
#include "kits/fps/mine.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "kits/fps/impact_effects.h"
#include "kits/fps/receivers_on.h"

namespace kits {

const engine::ClassInfo& Mine::staticClassInfo() {
  static const auto info = engine::describeClass<Mine, engine::Component>("Mine", [](auto& c) {
    c.field("damage", &Mine::damage);
    c.field("radius", &Mine::radius);
    c.op("Explode", &Mine::explode);
  });
  return info;
}

void Mine::onTriggerEnter(engine::Collider& other) {
  engine::GameObject o = other.gameObject();
  if (o.compareTag("Player") || hasReceiver(o)) explode();
}

void Mine::explode() {
  if (exploded_) return;
  // Set before the damage goes out, so a receiver or callback that calls explode again returns at
  // once.
  exploded_ = true;
  engine::Vec3 center = gameObject().position();
  damageInBlast(center, radius, damage);
  if (onExplode) onExplode(center);
  engine::destroy(gameObject());
}

}  // namespace kits
