// Follows which collider pairs touch from one step to the next and reports the pairs that started
// touching. Pairs are keyed by collider slot; forget() drops a slot when its collider goes away.
#pragma once

#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {

struct NewTouch {
  const btCollisionObject* a;
  const btCollisionObject* b;
  btVector3 pointOnA;
  btVector3 pointOnB;
  btVector3 normalOnB;  // points from b towards a
};

class ContactTracker {
 public:
  // Reads the dispatcher's manifolds after a step. Every object must carry its slot in its user
  // index.
  std::vector<NewTouch> update(const btCollisionDispatcher& dispatcher);
  void forget(uint32_t slot);

 private:
  // A manifold's deepest point; the points are read again only for pairs that start touching.
  struct Candidate {
    uint64_t key;
    float distance;
    const btPersistentManifold* manifold;
    int point;
  };
  std::vector<Candidate> candidates_;  // reused between steps
  std::vector<uint64_t> touching_;     // sorted
  std::vector<uint64_t> next_;         // reused between steps
};

}  // namespace engine
