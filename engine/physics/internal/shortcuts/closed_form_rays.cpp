#include "engine/physics/internal/shortcuts/closed_form_rays.h"

#include "engine/physics/internal/shortcuts/bullet_version.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vector_relational.hpp>

namespace engine {

// Bullet's reporting protocol (fractions, world normals, the rule for a start inside) is 3.24's.
COMMANDO_CHECKED_AGAINST_BULLET("engine/physics/internal/shortcuts/closed_form_rays.cpp");

namespace {

using glm::dvec3;

dvec3 dv(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

// A capsule's core, a segment from centre - axis * half to centre + axis * half (axis of unit
// length; half 0 for a sphere), widened by the radius.
struct Segment {
  dvec3 centre, axis;
  double half, radius;
};

// Distance along the unit direction `u` from `from` (outside the sphere) to where it enters the
// sphere; negative when it never does. The closest approach is taken apart from the start so that
// a ray a kilometre long keeps its precision.
double sphereEntry(const dvec3& from, const dvec3& u, const dvec3& centre, double radius) {
  const dvec3 m = from - centre;
  const double along = -glm::dot(m, u);
  if (along <= 0) return -1;
  const dvec3 apart = m + u * along;
  const double inside = radius * radius - glm::dot(apart, apart);
  return inside < 0 ? -1 : along - std::sqrt(inside);
}

// The same for a capsule's side, the cylinder between its end circles.
double sideEntry(const dvec3& from, const dvec3& u, const Segment& core) {
  const dvec3 m = from - core.centre;
  const dvec3 mp = m - core.axis * glm::dot(m, core.axis);
  const dvec3 up = u - core.axis * glm::dot(u, core.axis);
  const double a = glm::dot(up, up);
  if (a < 1e-18) return -1;  // along the axis: only the end spheres can be met
  const double closest = -glm::dot(mp, up) / a;
  if (closest <= 0) return -1;
  const dvec3 apart = mp + up * closest;
  const double inside = core.radius * core.radius - glm::dot(apart, apart);
  if (inside < 0) return -1;
  const double s = closest - std::sqrt(inside / a);
  const double height = glm::dot(m + u * s, core.axis);
  return s >= 0 && std::abs(height) <= core.half ? s : -1;
}

void keepNearest(double& s, double e) {
  if (e >= 0 && (s < 0 || e < s)) s = e;
}

// The same for the whole capsule: its first part the ray meets, a start outside each.
double capsuleEntry(const dvec3& from, const dvec3& u, const Segment& core) {
  double s = sphereEntry(from, u, core.centre - core.axis * core.half, core.radius);
  if (core.half > 0) {
    keepNearest(s, sphereEntry(from, u, core.centre + core.axis * core.half, core.radius));
    keepNearest(s, sideEntry(from, u, core));
  }
  return s;
}

// The same for a box of half extents `inner` about the origin, widened by `radius` (rounded
// edges and corners), all in the box's own frame. The box widened along each axis holds it: where
// the ray enters that box tells the part of the surface it can meet first, a face there, or the
// capsule of an edge, or the three capsules of a corner.
double roundedBoxEntry(const dvec3& from, const dvec3& u, const dvec3& inner, double radius) {
  double enter = 0, leave = INFINITY;
  for (int i = 0; i < 3; ++i) {
    const double reach = inner[i] + radius;
    if (u[i] == 0) {
      if (std::abs(from[i]) > reach) return -1;
      continue;
    }
    double a = (-reach - from[i]) / u[i], b = (reach - from[i]) / u[i];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return -1;
  }
  const dvec3 p = from + u * enter;
  dvec3 corner(0.0);
  int outside = 0, along = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(p[i]) > inner[i]) {
      corner[i] = std::copysign(inner[i], p[i]);
      ++outside;
    } else {
      along = i;
    }
  }
  if (outside <= 1) return enter;
  auto edge = [&](int k) {
    dvec3 centre = corner, axis(0.0);
    centre[k] = 0;
    axis[k] = 1;
    return capsuleEntry(from, u, Segment{centre, axis, inner[k], radius});
  };
  if (outside == 2) return edge(along);
  double s = -1;
  for (int k = 0; k < 3; ++k)
    keepNearest(s, edge(k));
  return s;
}

// What the ray is tested against, in the frame the test runs in: world space for spheres and
// capsules, the box's own frame for a box (`turn` takes its vectors back to world space).
struct Solid {
  bool box = false;
  Segment core{};
  dvec3 inner{0.0};
  dvec3 origin{0.0}, columns[3];
  double radius = 0;

  dvec3 nearest(const dvec3& p) const {
    if (box) return glm::clamp(p, -inner, inner);
    return core.centre +
           core.axis * std::clamp(glm::dot(p - core.centre, core.axis), -core.half, core.half);
  }
  dvec3 toFrame(const dvec3& v) const {
    return box ? dvec3(glm::dot(columns[0], v), glm::dot(columns[1], v), glm::dot(columns[2], v))
               : v;
  }
  btVector3 toWorld(const dvec3& v) const {
    const dvec3 w = box ? columns[0] * v.x + columns[1] * v.y + columns[2] * v.z : v;
    return {static_cast<btScalar>(w.x), static_cast<btScalar>(w.y), static_cast<btScalar>(w.z)};
  }
  double entry(const dvec3& from, const dvec3& u) const {
    return box ? roundedBoxEntry(from, u, inner, radius) : capsuleEntry(from, u, core);
  }
};

bool solidOf(const btCollisionObject& object, Solid& solid) {
  const btCollisionShape* shape = object.getCollisionShape();
  const btTransform& place = object.getWorldTransform();
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      solid.core = {dv(place.getOrigin()), {0, 1, 0}, 0, 0};
      solid.radius = static_cast<const btSphereShape*>(shape)->getRadius();
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      solid.core = {dv(place.getOrigin()),
                    glm::normalize(dv(place.getBasis().getColumn(capsule->getUpAxis()))),
                    capsule->getHalfHeight(), 0};
      solid.radius = capsule->getRadius();
      break;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const auto* box = static_cast<const btBoxShape*>(shape);
      solid.box = true;
      solid.inner = dv(box->getHalfExtentsWithoutMargin());
      solid.radius = box->getMargin();
      // A margin wider than the box leaves Bullet another shape than a rounded box.
      if (!(glm::all(glm::greaterThanEqual(solid.inner, dvec3(0.0))))) return false;
      solid.origin = dv(place.getOrigin());
      for (int i = 0; i < 3; ++i)
        solid.columns[i] = dv(place.getBasis().getColumn(i));
      break;
    }
    default:
      return false;
  }
  solid.core.radius = solid.radius;
  return true;
}

}  // namespace

bool closedFormRayShape(const btCollisionObject& object) {
  Solid solid;
  return solidOf(object, solid);
}

void closedFormRayTest(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                       btCollisionWorld::RayResultCallback& result) {
  Solid solid;
  if (!solidOf(object, solid)) return;
  const dvec3 span = dv(to) - dv(from);
  const double length = glm::length(span);
  if (!(length > 0)) return;
  const dvec3 start = solid.toFrame(dv(from) - solid.origin), u = solid.toFrame(span / length);

  const dvec3 out = start - solid.nearest(start);
  const double gap2 = glm::dot(out, out);
  if (gap2 <= solid.radius * solid.radius) {
    if (gap2 == 0 || glm::dot(out, u) >= 0) return;  // inside the core, or heading out
    if (result.m_closestHitFraction > 0) {
      btCollisionWorld::LocalRayResult hit(&object, nullptr, solid.toWorld(out / std::sqrt(gap2)),
                                           0);
      result.addSingleResult(hit, true);
    }
    return;
  }
  const double s = solid.entry(start, u);
  if (s < 0) return;
  const btScalar fraction = static_cast<btScalar>(s / length);
  if (!(fraction < result.m_closestHitFraction)) return;
  const dvec3 point = start + u * s;
  btCollisionWorld::LocalRayResult hit(
      &object, nullptr, solid.toWorld(glm::normalize(point - solid.nearest(point))), fraction);
  result.addSingleResult(hit, true);
}

}  // namespace engine
