// Cheap tests that prove a ray cannot hit a collider, so Bullet's exact test need not be asked.
#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

// True only when Bullet's exact ray test from -> to could not report a hit on the object at a
// fraction of the ray below `upTo` (0..1): the part of the ray up to there stays clearly apart
// from the object's sphere, capsule or box. False whenever in doubt and for other shapes.
bool rayMissesBefore(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                     btScalar upTo);

}  // namespace engine
