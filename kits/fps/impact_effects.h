// What a bullet or a blast does to the scene around it: damage to DamageReceivers and alerts to
// those within earshot. Uses the current engine's PhysicsSystem; without one nothing is hit.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace kits {

inline constexpr float kImpactAlertRadius = 10.f;

struct ShotImpact {
  engine::Vec3 point{0.f};
  engine::Vec3 normal{0.f};
  float distance = 0.f;
  engine::GameObject object;  // the hit collider's object
};

// One bullet: the first solid hit on the default raycast layers within range. Every receiver on
// the hit collider's object takes `damage` along `direction` (normalised); then every receiver
// with a collider within kImpactAlertRadius of the point is alerted, each once.
std::optional<ShotImpact> fireBullet(engine::Vec3 origin, engine::Vec3 direction, float range,
                                     float damage);

// Alerts each receiver with a collider within radius of point once.
void alertReceiversNear(engine::Vec3 point, float radius);

// Damages, once per collider, every receiver whose collider lies within radius and in clear line
// from center: damage falls linearly from full at the centre to 0 at the edge, along the
// direction from the centre to the collider. Each hit-box collider counts on its own.
void damageInBlast(engine::Vec3 center, float radius, float damage);

}  // namespace kits
