// Ray tests against spheres, capsules and boxes by their closed form: the exact point where the
// ray meets the surface in 31 ns, where Bullet's iterative (GJK) test stops anywhere within a
// millimetre of it (up to centimetres short along a grazing ray) after 2 us (bench_raycast).
#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

// Whether the object's shape is one the closed form knows, as Bullet shapes it: a sphere (a point
// widened by its radius), a capsule (a segment so widened; setMargin changes neither) or a box
// (its inner box widened by the margin, so with rounded edges and corners; not when the margin
// is wider than the box).
bool closedFormRayShape(const btCollisionObject& object);

// The ray from -> to against that object, reported to `result` as Bullet's ray test reports a hit:
// a world normal, a fraction of the ray, only below the callback's closest fraction. A ray that
// starts inside the shape (or on it) hits at its start when it heads deeper in, with the normal
// pointing out from the shape's core through the start, and misses when it heads out or starts
// inside the core itself (a box's inner box), as Bullet answers it.
void closedFormRayTest(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                       btCollisionWorld::RayResultCallback& result);

}  // namespace engine
