/*
 * Turns one shot or one blast into calls on the DamageReceivers it reaches. A bullet damages the
 * receivers on the one object it hits and then alerts those around the impact, while a blast
 * damages through every collider it has a clear line to. Physics queries supply the colliders, and
 * receivers are gathered into a local list before the first is called. A call may destroy other
 * receivers on that list, so each is checked for destruction just before its turn.
 */
#include "kits/fps/impact_effects.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "kits/fps/receivers_on.h"

namespace kits {

namespace {

// The shape's centre is local to its object, so the object's transform brings it into world space.
// A collider offset from its object's origin is then aimed at and measured where it really sits.
engine::Vec3 colliderCentre(const engine::Collider& c) {
  return c.gameObject().transformPoint(c.shape().center);
}

}  // namespace

namespace {

// Climbs the parent chain from o, so root itself and anything below it at any depth count; an
// invalid o gives false.
bool partOf(engine::GameObject o, engine::GameObject root) {
  for (; o.valid(); o = o.parent())
    if (o == root) return true;
  return false;
}

}  // namespace

std::optional<ShotImpact> fireBullet(engine::Vec3 origin, engine::Vec3 direction, float range,
                                     float damage, engine::GameObject shooter) {
  // A zero direction cannot be normalised, so it is turned away before that step.
  if (engine::length(direction) <= 0.f || range <= 0.f) return std::nullopt;
  direction = glm::normalize(direction);
  auto hit = engine::Physics::raycast(origin, direction, range);
  // Past the shooter's own colliders; a few steps are enough for a body and its parts.
  constexpr float kStep = 0.01f;
  // Length used up by earlier rays, so the reported distance still counts from the original
  // origin: own collider at 0.3, restart at 0.31, next hit 5 further on gives 5.31.
  float skipped = 0.f;
  for (int pass = 0; hit && shooter.valid() && partOf(hit->gameObject, shooter) && pass < 4;
       ++pass) {
    float travelled = hit->distance + kStep;
    // Restarting slightly beyond the hit point keeps the next ray from meeting the same surface
    // again.
    origin = hit->point + direction * kStep;
    range -= travelled;
    skipped += travelled;
    hit = range > 0.f ? engine::Physics::raycast(origin, direction, range) : std::nullopt;
  }
  // The loop can also end on its pass limit with the shooter still in the way; that counts as a
  // miss, so shooters never hurt themselves.
  if (!hit || (shooter.valid() && partOf(hit->gameObject, shooter))) return std::nullopt;
  ShotImpact impact{hit->point, hit->normal, skipped + hit->distance, hit->gameObject};
  std::vector<ReceiverOn> hurt;
  appendReceiversOn(hit->gameObject, hurt);
  for (const ReceiverOn& r : hurt)
    if (!r.component->isDestroyed()) r.receiver->receiveDamage(damage, direction);
  alertReceiversNear(impact.point, kImpactAlertRadius);
  return impact;
}

void alertReceiversNear(engine::Vec3 point, float radius) {
  std::vector<ReceiverOn> found;
  for (engine::Collider* c : engine::Physics::overlapSphere(point, radius))
    appendReceiversOn(c->gameObject(), found);
  // Several hit-boxes can share a receiver; an alert is one per receiver. Each alert draws from
  // the shared random source, so they go out in handle order, never in address order.
  std::sort(found.begin(), found.end(), [](const ReceiverOn& a, const ReceiverOn& b) {
    const engine::HandleId x = a.component->handleId(), y = b.component->handleId();
    return x.index != y.index ? x.index < y.index : x.gen < y.gen;
  });
  // std::unique drops only neighbouring duplicates, so it relies on the sort above having put
  // equal components side by side.
  found.erase(std::unique(found.begin(), found.end(),
                          [](const ReceiverOn& a, const ReceiverOn& b) {
                            return a.component == b.component;
                          }),
              found.end());
  for (const ReceiverOn& r : found)
    if (!r.component->isDestroyed()) r.receiver->receiveAlert();
}

void damageInBlast(engine::Vec3 center, float radius, float damage) {
  if (radius <= 0.f) return;
  // The Ref reads as null once its collider is gone, and the position is stored up front, so
  // damage to earlier targets does not shift later ones.
  struct Target {
    engine::Ref<engine::Collider> collider;
    engine::Vec3 position;
  };
  // Collect first: a receiver's reaction may add or remove colliders mid-loop.
  std::vector<Target> targets;
  for (engine::Collider* c : engine::Physics::overlapSphere(center, radius))
    if (hasReceiver(c->gameObject())) targets.push_back({c, colliderCentre(*c)});
  std::vector<ReceiverOn> receivers;
  for (const Target& t : targets) {
    engine::Collider* c = t.collider.get();
    if (!c) continue;
    engine::Vec3 toTarget = t.position - center;
    float dist = engine::length(toTarget);
    // At the very centre there is no direction to normalise, so the push is upward and the line
    // check is skipped.
    engine::Vec3 dir = dist > 1e-4f ? toTarget / dist : engine::kUp;
    if (dist > 1e-4f) {
      auto block = engine::Physics::raycast(center, dir, dist);
      // The ray must meet this very collider first, so another hit-box of the same object also
      // blocks it. Meeting nothing counts as clear.
      if (block && block->collider.get() != c) continue;  // something solid in between
    }
    // With damage 150 and radius 8, a centre 2 away takes 150 * 0.75 = 112.5. A large collider can
    // overlap the sphere with its centre outside; the clamp makes that 0 instead of negative.
    float scaled = damage * std::clamp(1.f - dist / radius, 0.f, 1.f);
    receivers.clear();
    appendReceiversOn(c->gameObject(), receivers);
    for (const ReceiverOn& r : receivers)
      if (!r.component->isDestroyed()) r.receiver->receiveDamage(scaled, dir);
  }
}

}  // namespace kits
