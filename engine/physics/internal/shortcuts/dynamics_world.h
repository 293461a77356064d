// Bullet's dynamics world with cheaper per-step updates of standing bodies, each giving the same
// bits as Bullet's own: a kinematic body that stands exactly where the last update left it, still
// holding the velocities that update gave it, is passed over; a static or kinematic body whose
// box inputs did not change since its box was last computed only has the broadphase's
// bookkeeping for an unchanged box done (with a btDbvtBroadphase; see StandingAabbs).
#pragma once

#include <vector>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/physics/internal/shortcuts/standing_aabbs.h"

namespace engine {

class EngineDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  // Each shortcut here runs unless switched off (engine/core/shortcuts.h).
  EngineDynamicsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase,
                      btConstraintSolver* solver, btCollisionConfiguration* config);

  // Kinematic updates passed over so far (tests check the shortcut is taken).
  long skippedUpdates() const { return skipped_; }
  // Box updates replayed so far.
  long replayedAabbs() const { return replayedAabbs_; }

  // Hides Bullet's (not virtual): every caller of this world's box update goes through here, so
  // the inputs of each box are remembered.
  void updateSingleAabb(btCollisionObject* object);
  void updateAabbs() override;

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
  btDbvtBroadphase* dbvt_ = nullptr;  // the broadphase, while box updates are replayed
  bool skipStanding_ = true;
  StandingAabbs aabbs_;
  long replayedAabbs_ = 0;
};

}  // namespace engine
