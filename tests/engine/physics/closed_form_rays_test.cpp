#include "engine/physics/internal/shortcuts/closed_form_rays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "tests/engine/physics/random_convex_rays.h"

namespace engine {
namespace {

struct D3 {
  double x, y, z;
};
D3 d3(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
D3 lerp(D3 a, D3 b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The shape's core, worked out from Bullet's own description of it: a point for a sphere, the
// segment between the capsule's end centres, the inner box (without its margin) for a box.
struct Core {
  D3 a, b;
  const btTransform* boxPlace = nullptr;
  btVector3 inner;
  double radius;
  double distance(D3 p) const {
    if (boxPlace) {
      const btVector3 local = boxPlace->invXform(btVector3(
          static_cast<btScalar>(p.x), static_cast<btScalar>(p.y), static_cast<btScalar>(p.z)));
      double d2 = 0;
      for (int i = 0; i < 3; ++i) {
        const double out = std::max(0.0, std::abs(double(local[i])) - double(inner[i]));
        d2 += out * out;
      }
      return std::sqrt(d2);
    }
    const D3 ab{b.x - a.x, b.y - a.y, b.z - a.z}, ap{p.x - a.x, p.y - a.y, p.z - a.z};
    const double len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    const double t =
        len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / len2, 0.0, 1.0) : 0.0;
    const D3 q = lerp(a, b, t);
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) +
                     (p.z - q.z) * (p.z - q.z));
  }
};

Core coreOf(const testing::ConvexRayCase& c) {
  const D3 centre = d3(c.place.getOrigin());
  if (const auto* capsule = dynamic_cast<const btCapsuleShape*>(c.shape.get())) {
    const btVector3 half =
        c.place.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
    return {d3(c.place.getOrigin() - half),
            d3(c.place.getOrigin() + half),
            nullptr,
            {},
            capsule->getRadius()};
  }
  if (const auto* box = dynamic_cast<const btBoxShape*>(c.shape.get()))
    return {centre, centre, &c.place, box->getHalfExtentsWithoutMargin(), box->getMargin()};
  return {
      centre, centre, nullptr, {}, static_cast<const btSphereShape*>(c.shape.get())->getRadius()};
}

// Nearest the ray from -> to comes to the core between fractions lo and hi: the distance is
// convex along a line, so a ternary search finds it without any of the closed form's algebra.
double nearestApproach(const Core& core, D3 from, D3 to, double lo, double hi) {
  for (int i = 0; i < 200; ++i) {
    const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (core.distance(lerp(from, to, m1)) < core.distance(lerp(from, to, m2))) {
      hi = m2;
    } else {
      lo = m1;
    }
  }
  return core.distance(lerp(from, to, (lo + hi) / 2));
}

// The closed form against the seeded table of rays, each checked two ways: against geometry worked
// out independently (the hit is on the surface, where the ray first reaches it; a miss never comes
// within the radius) and against Bullet's iterative test, which reports hits within a millimetre
// of the surface, and so a little short of it or on a ray that only grazes it.
TEST(ClosedFormRays, ExactWhereBulletIsWithinItsMillimetre) {
  std::mt19937 rng(2027);
  std::uniform_real_distribution<float> u(0.f, 1.f);
  int tested = 0, hits = 0, grazesBulletHits = 0, inside = 0, insideTheCore = 0, shorter = 0,
      bulletHitsInTheCore = 0;
  int boxes = 0;
  double furthestBehind = 0;
  for (int i = 0; i < 12000; ++i) {
    testing::ConvexRayCase c;
    testing::makeConvexRayCase(i, rng, c);
    if (!closedFormRayShape(c.object)) continue;
    ++tested;
    if (c.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      ++boxes;
      // Every other box ray aims close to a corner, where edges and corners round off.
      if (i % 2 == 0 && (c.to - c.from).length() > 0) {
        btVector3 lo, hi;
        c.shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 aim;
        for (int k = 0; k < 3; ++k)
          aim[k] = (u(rng) < 0.5f ? lo[k] : hi[k]) * (0.95f + 0.07f * u(rng));
        c.to = c.from + (c.place(aim) - c.from).normalized() * 100.f;
      }
    }
    const btScalar startFraction = i % 8 == 0 ? u(rng) : btScalar(1);
    btCollisionWorld::ClosestRayResultCallback ours(c.from, c.to), bullet(c.from, c.to);
    ours.m_closestHitFraction = bullet.m_closestHitFraction = startFraction;
    closedFormRayTest(c.from, c.to, c.object, ours);
    testing::bulletRayTest(c, bullet);

    const Core core = coreOf(c);
    const D3 from = d3(c.from), to = d3(c.to);
    const double length = (c.to - c.from).length();
    // Float ends and a float fraction: the ray itself is only known this well.
    const double tol = 1e-5 + 2e-7 * length;
    const std::string at = "case " + std::to_string(i);
    if (core.distance(from) == 0) {
      // From inside a box's inner box: a miss. Bullet's iterative test agrees but for a rare
      // degenerate case in which it reports a hit at the start.
      ++insideTheCore;
      EXPECT_FALSE(ours.hasHit()) << at;
      bulletHitsInTheCore += bullet.hasHit();
      continue;
    }
    if (core.distance(from) <= core.radius) {
      ++inside;
      // From inside the rest: a hit at the start when heading deeper in, as Bullet answers.
      EXPECT_EQ(ours.hasHit(), bullet.hasHit()) << at;
      if (ours.hasHit()) {
        EXPECT_EQ(ours.m_closestHitFraction, 0.f) << at;
        EXPECT_GT(ours.m_hitNormalWorld.dot(bullet.m_hitNormalWorld), 0.999f) << at;
      }
      continue;
    }
    const double reach = std::min<double>(1, startFraction);
    if (ours.hasHit()) {
      ++hits;
      const double f = ours.m_closestHitFraction;
      ASSERT_LT(f, startFraction) << at;
      EXPECT_NEAR(core.distance(lerp(from, to, f)), core.radius, tol) << at;
      EXPECT_GT(nearestApproach(core, from, to, 0, f), core.radius - tol)
          << at << ": not the entry";
      const D3 p = lerp(from, to, f);
      const D3 n = d3(ours.m_hitNormalWorld);
      const D3 back = {p.x - n.x * core.radius, p.y - n.y * core.radius, p.z - n.z * core.radius};
      EXPECT_LT(core.distance(back), tol) << at << ": normal not the surface's";
      ASSERT_TRUE(bullet.hasHit()) << at;
      const double behind = (f - bullet.m_closestHitFraction) * length;
      // Bullet's iterations stop within its millimetre, short of the surface as a rule but, where
      // a box rounds off, up to half a millimetre past it.
      EXPECT_GT(behind, -tol - 1e-3) << at << ": Bullet's iterative hit lies beyond the surface";
      shorter += behind > 1e-4;
      furthestBehind = std::max(furthestBehind, behind);
      EXPECT_GT(ours.m_hitNormalWorld.dot(bullet.m_hitNormalWorld), 0.95f) << at;
    } else {
      EXPECT_GT(nearestApproach(core, from, to, 0, reach), core.radius - tol) << at;
      if (bullet.hasHit()) {
        ++grazesBulletHits;
        const double f = bullet.m_closestHitFraction;
        EXPECT_LT(core.distance(lerp(from, to, f)), core.radius + 1e-3 + tol) << at;
      }
    }
    if (bullet.hasHit()) {
      // Bullet's point lies within its millimetre of the surface.
      EXPECT_LT(core.distance(lerp(from, to, bullet.m_closestHitFraction)),
                core.radius + 1e-3 + tol)
          << at;
    }
  }
  EXPECT_GT(tested, 6000);
  EXPECT_GT(hits, 1500);
  EXPECT_GT(boxes, 3000);
  EXPECT_GT(inside, 500);
  EXPECT_GT(insideTheCore, 300) << "rays from deep inside a box";
  EXPECT_LT(bulletHitsInTheCore, insideTheCore / 20);
  EXPECT_GT(grazesBulletHits, 10) << "rays a millimetre off the surface";
  EXPECT_GT(shorter, 10) << "grazing rays Bullet stops short on";
  EXPECT_LT(furthestBehind, 0.2);
}

TEST(ClosedFormRays, KnowsSpheresCapsulesAndRoundedBoxesOnly) {
  btSphereShape ball(0.5f);
  btCapsuleShape pill(0.35f, 0.8f);
  btBoxShape box(btVector3(1, 1, 1)), thin(btVector3(0.1f, 1, 1));
  thin.setMargin(0.2f);  // wider than the box: no longer a rounded box
  btCylinderShape can(btVector3(1, 1, 1));
  const struct {
    btCollisionShape* shape;
    bool known;
  } rows[] = {{&ball, true}, {&pill, true}, {&box, true}, {&thin, false}, {&can, false}};
  for (const auto& row : rows) {
    btCollisionObject object;
    object.setCollisionShape(row.shape);
    EXPECT_EQ(closedFormRayShape(object), row.known) << row.shape->getName();
  }
}

}  // namespace
}  // namespace engine
