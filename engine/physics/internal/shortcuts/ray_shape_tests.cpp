#include "engine/physics/internal/shortcuts/ray_shape_tests.h"

#include "engine/physics/internal/shortcuts/bullet_version.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {

COMMANDO_CHECKED_AGAINST_BULLET("engine/physics/internal/shortcuts/ray_shape_tests.cpp");

namespace {

// Bullet's exact ray test reports a hit only at a point of the ray within a millimetre of the
// shape (or inside it). A sphere is a point widened by its radius, a capsule a segment widened by
// its radius, a box its inner box widened by its margin: a part of the ray that stays farther
// than this from the widened shape holds no hit. Worked in double, well clear of rounding.
constexpr double kSureMiss = 0.01;

struct DVec {
  double x, y, z;
  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
};
DVec dvec(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
DVec operator-(DVec a, DVec b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
DVec operator+(DVec a, DVec b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
DVec operator*(DVec a, double k) {
  return {a.x * k, a.y * k, a.z * k};
}
double dot(DVec a, DVec b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Shortest distance between segments p0-p1 and q0-q1 (either may be a point).
double segmentDistance(DVec p0, DVec p1, DVec q0, DVec q1) {
  const DVec d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const double a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
  double s = 0, t = 0;
  if (a <= 1e-18 && e <= 1e-18) {
    // both points
  } else if (a <= 1e-18) {
    t = std::clamp(f / e, 0.0, 1.0);
  } else {
    const double c = dot(d1, r);
    if (e <= 1e-18) {
      s = std::clamp(-c / a, 0.0, 1.0);
    } else {
      const double b = dot(d1, d2), denom = a * e - b * b;
      s = denom > 1e-18 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0, 1.0);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0, 1.0);
      }
    }
  }
  const DVec gap = (p0 + d1 * s) - (q0 + d2 * t);
  return std::sqrt(dot(gap, gap));
}

// Whether segment p0-p1, given in the box's own frame, misses the box of half extents `half`.
bool segmentMissesBox(DVec p0, DVec p1, DVec half) {
  double enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    const double d = p1[i] - p0[i];
    if (std::abs(d) < 1e-12) {
      if (std::abs(p0[i]) > half[i]) return true;
      continue;
    }
    double a = (-half[i] - p0[i]) / d, b = (half[i] - p0[i]) / d;
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return true;
  }
  return false;
}

// The point in the frame of `place` (a rotation and a shift, as all Bullet places are).
DVec toLocal(const btTransform& place, DVec p) {
  const btMatrix3x3& m = place.getBasis();
  const DVec rel = p - dvec(place.getOrigin());
  return {dot(dvec(m.getColumn(0)), rel), dot(dvec(m.getColumn(1)), rel),
          dot(dvec(m.getColumn(2)), rel)};
}

}  // namespace

bool rayMissesBefore(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                     btScalar upTo) {
  const btCollisionShape* shape = object.getCollisionShape();
  const btTransform& t = object.getWorldTransform();
  const DVec start = dvec(from), end = start + (dvec(to) - start) * static_cast<double>(upTo);
  DVec a = dvec(t.getOrigin()), b = a;
  double radius;
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      radius = static_cast<const btSphereShape*>(shape)->getRadius();
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      const DVec half =
          dvec(t.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight());
      a = a - half;
      b = b + half;
      radius = capsule->getRadius();
      break;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const DVec half = dvec(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
      const DVec wide = {half.x + kSureMiss, half.y + kSureMiss, half.z + kSureMiss};
      return segmentMissesBox(toLocal(t, start), toLocal(t, end), wide);
    }
    default:
      return false;
  }
  radius = std::max(radius, static_cast<double>(shape->getMargin()));
  return segmentDistance(start, end, a, b) > radius + kSureMiss;
}

}  // namespace engine
