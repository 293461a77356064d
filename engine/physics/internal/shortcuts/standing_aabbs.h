// Remembers, per collision object, the box Bullet last gave the broadphase and what it was
// computed from (the transform bits, the shape, the contact threshold), so that a static or
// kinematic object whose inputs did not change since can have its box "updated" without
// computing it: with the box the same, btDbvtBroadphase::setAabb only counts the call and moves
// the proxy to the head of the current stage's list, which is what replay() does. Shapes must not
// be changed in place (the engine builds a new one instead).
#pragma once

#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

class StandingAabbs {
 public:
  // After Bullet's own update of the object's box.
  void remember(const btCollisionObject& object);
  // Does what Bullet's update would do when the inputs match the remembered ones; false (and
  // nothing done) otherwise.
  bool replay(btDbvtBroadphase& broadphase, btCollisionObject& object) const;

 private:
  struct Entry {
    bool valid = false;
    int proxyId = 0;
    int revision = 0;
    const btCollisionShape* shape = nullptr;
    btScalar threshold = 0;
    btTransform transform;
    btVector3 min;
    btVector3 max;
  };
  std::vector<Entry> entries_;  // by the object's user index
};

}  // namespace engine
