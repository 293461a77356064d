// A seeded table of rays against lone boxes, spheres and capsules for pinning quick ray paths to
// Bullet's exact test: shapes turned, scaled and with their own margins; rays through, beside,
// grazing at Bullet's millimetre and at a centimetre, from inside, of no length and of a million
// metres.
#pragma once

#include <memory>
#include <random>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

namespace engine::testing {

struct ConvexRayCase {
  std::unique_ptr<btConvexShape> shape;
  btCollisionObject object;
  btTransform place;
  btVector3 from, to;
};

// Case i of the table; consecutive cases cycle through the shapes and the sorts of ray.
inline void makeConvexRayCase(int i, std::mt19937& rng, ConvexRayCase& c) {
  std::uniform_real_distribution<float> u(0.f, 1.f), s(-1.f, 1.f);
  auto unit = [&] {
    btVector3 v(s(rng), s(rng), s(rng));
    return v.length2() > 1e-6f ? v.normalized() : btVector3(0, 0, 1);
  };
  const btVector3 half(0.1f + 2.f * u(rng), 0.1f + 2.f * u(rng), 0.1f + 2.f * u(rng));
  switch (i % 3) {
    case 0:
      c.shape = std::make_unique<btBoxShape>(half);
      if (i % 7 == 0) c.shape->setLocalScaling(btVector3(0.5f + u(rng), 0.1f + 2.f * u(rng), 1.f));
      break;
    case 1:
      c.shape = std::make_unique<btSphereShape>(half.x());
      break;
    default:
      c.shape = std::make_unique<btCapsuleShape>(half.x() * 0.5f, half.y() * 2.f);
      break;
  }
  if (i % 5 == 0) c.shape->setMargin(0.01f + 0.1f * u(rng));
  const btVector3 centre(50.f * s(rng), 5.f * s(rng), 50.f * s(rng));
  c.place = btTransform(btQuaternion(unit(), 6.2831853f * u(rng)), centre);
  if (i % 4 == 0) c.place.setRotation(btQuaternion::getIdentity());  // faces along the axes
  c.object.setCollisionShape(c.shape.get());
  c.object.setWorldTransform(c.place);

  c.from = centre + unit() * (3.f + 20.f * u(rng));
  btVector3 aim = centre;
  const int kind = i / 3 % 6;
  if (kind == 1) {  // beside the outermost point along x, by about a millimetre or a centimetre
    btVector3 lo, hi;
    c.shape->getAabb(c.place, lo, hi);
    const float offsets[] = {-2e-3f,  -1e-3f, -1e-4f, 0.f,     1e-4f, 9e-4f,    1e-3f,
                             1.1e-3f, 2e-3f,  5e-3f,  9.9e-3f, 1e-2f, 1.01e-2f, 2e-2f};
    aim = btVector3(hi.x() + offsets[i / 18 % 14], centre.y(), centre.z());
    c.from = btVector3(aim.x(), aim.y() + s(rng) * 1e-3f, aim.z() - 20.f);
  } else if (kind == 2) {  // from inside
    c.from = centre + unit() * 0.05f;
    aim = centre + unit() * 10.f;
  } else if (kind == 3) {  // beside, at random
    aim = centre + unit() * (3.f * u(rng));
  }
  c.to = c.from + (aim - c.from).normalized() * (kind == 4 ? 1e6f : 100.f);
  if (kind == 5 && i / 18 % 2 == 0) c.to = c.from;  // no length at all
}

// Bullet's exact test of the case's ray into `cb`, as a world's ray test makes it.
inline void bulletRayTest(ConvexRayCase& c, btCollisionWorld::RayResultCallback& cb) {
  cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), c.from),
                                  btTransform(btQuaternion::getIdentity(), c.to), &c.object,
                                  c.shape.get(), c.place, cb);
}

}  // namespace engine::testing
