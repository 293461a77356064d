// Bullet's dynamics world with cheaper per-step updates of standing bodies, giving the same bits
// as Bullet's own: a kinematic body that stands exactly where the last update left it, still
// holding the velocities that update gave it, is passed over.
#pragma once

#include <vector>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {

class EngineDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  // Each shortcut here runs unless switched off (engine/core/shortcuts.h).
  EngineDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                      btConstraintSolver* solver, btCollisionConfiguration* config);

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
  bool skipStanding_ = true;
};

}  // namespace engine
