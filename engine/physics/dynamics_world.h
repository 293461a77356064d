// Bullet's dynamics world with a cheaper per-step kinematic update: a kinematic body that stands
// exactly where the last update left it, still holding the velocities that update gave it, is
// passed over, since the update would write back the same values bit for bit.
#pragma once

#include <vector>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {

class EngineDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // Kinematic updates passed over so far (tests check the shortcut is taken).
  long skippedUpdates() const { return skipped_; }

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  // What Bullet's update wrote for a body whose transform had not changed since the one before.
  struct Rest {
    bool valid = false;
    btScalar timeStep = 0;
    btTransform transform;
    btVector3 linear;
    btVector3 angular;
  };
  bool holds(const Rest& rest, const btRigidBody& body, btScalar timeStep) const;

  std::vector<Rest> rests_;  // by the body's user index
  long skipped_ = 0;
};

}  // namespace engine
