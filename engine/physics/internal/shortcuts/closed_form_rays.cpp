#include "engine/physics/internal/shortcuts/closed_form_rays.h"

#include "engine/physics/internal/shortcuts/bullet_version.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Bullet's reporting protocol (fractions, world normals, the rule for a start inside) is 3.24's.
COMMANDO_CHECKED_AGAINST_BULLET("engine/physics/internal/shortcuts/closed_form_rays.cpp");

namespace {

using glm::dvec3;

dvec3 dv(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

// A sphere is a point widened by its radius, a capsule a segment: the core runs from
// centre - axis * half to centre + axis * half (axis of unit length, half 0 for a sphere).
struct Core {
  dvec3 centre, axis;
  double half, radius;
  dvec3 nearest(const dvec3& p) const {
    return centre + axis * std::clamp(glm::dot(p - centre, axis), -half, half);
  }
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

// The same for the capsule's side, the cylinder between its end circles.
double sideEntry(const dvec3& from, const dvec3& u, const Core& core) {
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

bool coreOf(const btCollisionObject& object, Core& core) {
  const btCollisionShape* shape = object.getCollisionShape();
  const btTransform& place = object.getWorldTransform();
  core.centre = dv(place.getOrigin());
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      core.axis = {0, 1, 0};
      core.half = 0;
      core.radius = static_cast<const btSphereShape*>(shape)->getRadius();
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      core.axis = glm::normalize(dv(place.getBasis().getColumn(capsule->getUpAxis())));
      core.half = capsule->getHalfHeight();
      core.radius = capsule->getRadius();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

bool closedFormRayShape(const btCollisionObject& object) {
  Core core;
  return coreOf(object, core);
}

void closedFormRayTest(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                       btCollisionWorld::RayResultCallback& result) {
  Core core;
  if (!coreOf(object, core)) return;
  const dvec3 start = dv(from), span = dv(to) - start;
  const double length = glm::length(span);
  if (!(length > 0)) return;
  const dvec3 u = span / length;

  const dvec3 out = start - core.nearest(start);
  const double gap2 = glm::dot(out, out);
  if (gap2 <= core.radius * core.radius) {
    if (gap2 == 0 || glm::dot(out, u) >= 0) return;  // on the core, or heading out
    if (result.m_closestHitFraction > 0) {
      btCollisionWorld::LocalRayResult hit(&object, nullptr,
                                           btVector3(out.x, out.y, out.z) / std::sqrt(gap2), 0);
      result.addSingleResult(hit, true);
    }
    return;
  }

  double s = -1;
  for (double end : {-core.half, core.half}) {
    const double e = sphereEntry(start, u, core.centre + core.axis * end, core.radius);
    if (e >= 0 && (s < 0 || e < s)) s = e;
    if (core.half == 0) break;
  }
  if (core.half > 0) {
    const double e = sideEntry(start, u, core);
    if (e >= 0 && (s < 0 || e < s)) s = e;
  }
  if (s < 0) return;
  const btScalar fraction = static_cast<btScalar>(s / length);
  if (!(fraction < result.m_closestHitFraction)) return;
  const dvec3 point = start + u * s;
  const dvec3 normal = glm::normalize(point - core.nearest(point));
  btCollisionWorld::LocalRayResult hit(&object, nullptr, btVector3(normal.x, normal.y, normal.z),
                                       fraction);
  result.addSingleResult(hit, true);
}

}  // namespace engine
