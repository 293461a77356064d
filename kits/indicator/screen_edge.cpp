#include "kits/indicator/screen_edge.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kits {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kNear = 0.01f;  // metres; closer than this counts as behind
constexpr float kPi = 3.14159265358979f;
}  // namespace

IndicatorPlacement placeIndicator(const ViewCamera& camera, Vec3 point, float margin) {
  IndicatorPlacement out;
  const Vec3 local = glm::inverse(camera.rotation) * (point - camera.position);
  const Vec2 half = camera.screen * 0.5f;
  const float tanV = std::tan(camera.verticalFieldOfView * 0.5f * kPi / 180.f);
  const float aspect = camera.screen.y > 0.f ? camera.screen.x / camera.screen.y : 1.f;
  const float tanH = tanV * aspect;
  if (tanV <= 0.f || half.x <= 0.f || half.y <= 0.f) return out;

  // Offset from the screen centre in pixels, y up. Behind the camera, dividing by depth would
  // mirror the direction, so the lateral offset is used as if at depth 1.
  const float depth = local.z > kNear ? local.z : 1.f;
  Vec2 offset(local.x / (depth * tanH) * half.x, local.y / (depth * tanV) * half.y);

  if (local.z > kNear && std::abs(offset.x) <= half.x && std::abs(offset.y) <= half.y) {
    out.onScreen = true;
    out.position = Vec2(half.x + offset.x, half.y - offset.y);
    out.angle = std::atan2(offset.y, offset.x) * 180.f / kPi;
    return out;
  }

  if (std::abs(offset.x) < 1e-6f && std::abs(offset.y) < 1e-6f) offset = Vec2(0.f, -1.f);
  const Vec2 inset(std::max(half.x - margin, 0.f), std::max(half.y - margin, 0.f));
  const float inf = std::numeric_limits<float>::infinity();
  const float sx = std::abs(offset.x) > 0.f ? inset.x / std::abs(offset.x) : inf;
  const float sy = std::abs(offset.y) > 0.f ? inset.y / std::abs(offset.y) : inf;
  const Vec2 edge = offset * std::min(sx, sy);
  out.position = Vec2(half.x + edge.x, half.y - edge.y);
  out.angle = std::atan2(offset.y, offset.x) * 180.f / kPi;
  return out;
}

}  // namespace kits
