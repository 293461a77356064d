// Vector and rotation math on GLM, in the engine's convention: y up, z forward, x right
// (left-handed); a positive turn about y moves +z towards +x. Angles in degrees.
#pragma once

#include <algorithm>

#define GLM_FORCE_SILENT_WARNINGS
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};

inline Quat identityQuat() {
  return Quat(1.f, 0.f, 0.f, 0.f);
}

// Euler angles (x, y, z) in degrees, applied about z, then x, then y.
Quat eulerToQuat(Vec3 degrees);
// Inverse of eulerToQuat, each angle in 0..360.
Vec3 quatToEuler(Quat q);
Quat angleAxis(float degrees, Vec3 axis);
// Rotation whose forward (+z) points along `forward` and whose up is as close to `up` as it can be.
// A zero forward gives no rotation.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
// Spherical interpolation with t clamped to 0..1.
Quat slerpClamped(Quat a, Quat b, float t);
float angleBetween(Quat a, Quat b);

// Small enough to be called per soldier per frame: inline.
inline float clamp01(float v) {
  return std::clamp(v, 0.f, 1.f);
}
inline float lerpClamped(float a, float b, float t) {
  return a + (b - a) * clamp01(t);
}
inline float distance(Vec3 a, Vec3 b) {
  return glm::length(a - b);
}
inline float length(Vec3 v) {
  return glm::length(v);
}
inline float length(Vec2 v) {
  return glm::length(v);
}
// Two positions count as the same when their squared distance is below 1e-10.
inline bool samePosition(Vec3 a, Vec3 b) {
  Vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace engine
