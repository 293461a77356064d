#include "app/autoplay/battle_view.h"

#include <cmath>

#include "engine/physics/physics_system.h"

namespace app::autoplay {

namespace {

using engine::GameObject;
using engine::Vec3;

// Rays from the eye start this far out, past the player's own capsule (0.4 wide, the eye 0.2
// below its top) for any ray within about 25 degrees of level, yet short of a wall it touches.
constexpr float kPastOwnBody = 0.39f;
// A ray that meets a body it may pass goes on from this far beyond: a ray that starts inside a
// body meets it again at once, so a small step would never get out.
constexpr float kStepThrough = 0.5f;

bool partOf(GameObject o, GameObject root) {
  // Starts with the object itself and climbs through its parents, so a collider on a child counts
  // as part of the whole character.
  for (; o.valid(); o = o.parent())
    if (o == root) return true;
  return false;
}

}  // namespace

engine::Vec2 anglesOf(Vec3 d) {
  const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
  // Yaw is 0 along +z and 90 along +x, and pitch is positive upwards: (1, 0, 1) gives yaw 45, and
  // (0, 1, 1) gives pitch 45.
  return {glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::atan2(d.y, horizontal))};
}

float horizontalDistance(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

float angleDelta(float a, float b) {
  // fmod keeps the sign of the difference, so both corrections are needed: 350 against 10 gives
  // 340 and then -20, while 10 against 350 gives -340 and then 20. The result lies above -180 and
  // at most 180.
  float d = std::fmod(a - b, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

bool clearShot(Vec3 from, Vec3 to, GameObject target, GameObject player) {
  Vec3 dir = to - from;
  float range = engine::length(dir) + 0.5f;
  if (range <= 0.5f) return true;
  dir = glm::normalize(dir);
  if (range > 2.f) {
    from += dir * kPastOwnBody;
    range -= kPastOwnBody;
  }
  auto hit = engine::Physics::raycast(from, dir, range);
  // Steeper rays may still meet the body first.
  for (int pass = 0; hit && partOf(hit->gameObject, player) && pass < 4; ++pass) {
    const float travelled = hit->distance + kStepThrough;
    from = hit->point + dir * kStepThrough;
    range -= travelled;
    hit = range > 0.f ? engine::Physics::raycast(from, dir, range) : std::nullopt;
  }
  return hit && partOf(hit->gameObject, target);
}

Vec3 soldiersAimPoint(Vec3 feet) {
  return feet + Vec3(0.f, 0.5f, 0.f);
}

bool sightLine(Vec3 from, Vec3 to, GameObject a, GameObject b) {
  Vec3 dir = to - from;
  float range = engine::length(dir);
  if (range <= 0.01f) return true;
  dir /= range;
  for (int pass = 0; pass < 6; ++pass) {
    auto hit = engine::Physics::raycast(from, dir, range);
    if (!hit) return true;
    if (!partOf(hit->gameObject, a) && !partOf(hit->gameObject, b)) return false;
    from = hit->point + dir * kStepThrough;
    range -= hit->distance + kStepThrough;
    if (range <= 0.f) return true;
  }
  return false;
}

}  // namespace app::autoplay
