#include "engine/physics/internal/shortcuts/dynamics_world.h"

#include "engine/physics/internal/shortcuts/bullet_version.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/same_bits.h"
#include "engine/core/shortcuts.h"

namespace engine {

COMMANDO_CHECKED_AGAINST_BULLET("engine/physics/internal/shortcuts/dynamics_world.cpp");

bool EngineDynamicsWorld::holds(const Rest& rest, const btRigidBody& body,
                                btScalar timeStep) const {
  return rest.valid && rest.timeStep == timeStep &&
         sameBits(rest.transform, body.getWorldTransform()) &&
         sameBits(rest.linear, body.getLinearVelocity()) &&
         sameBits(rest.angular, body.getAngularVelocity()) &&
         sameBits(rest.linear, body.getInterpolationLinearVelocity()) &&
         sameBits(rest.angular, body.getInterpolationAngularVelocity());
}

EngineDynamicsWorld::EngineDynamicsWorld(btDispatcher* dispatcher,
                                         btBroadphaseInterface* broadphase,
                                         btConstraintSolver* solver,
                                         btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config),
      skipStanding_(shortcutOn(Shortcut::StandingBodies)) {}

void EngineDynamicsWorld::saveKinematicState(btScalar timeStep) {
  if (!skipStanding_) {
    btDiscreteDynamicsWorld::saveKinematicState(timeStep);
    return;
  }
  // The same walk as Bullet's own, body for body.
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
    if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject())
      continue;
    int index = body->getUserIndex();
    // Bullet's update reads the velocities off the step from the last transform to this one and
    // then makes this one the last. With the two the same bit for bit, its result depends only on
    // that transform and the time step.
    bool still = timeStep != btScalar(0) && index >= 0 && !body->getMotionState() &&
                 sameBits(body->getWorldTransform(), body->getInterpolationWorldTransform());
    if (still && static_cast<std::size_t>(index) < rests_.size() &&
        holds(rests_[static_cast<std::size_t>(index)], *body, timeStep)) {
      ++skipped_;
      continue;
    }
    body->saveKinematicState(timeStep);
    if (!still) continue;
    if (static_cast<std::size_t>(index) >= rests_.size())
      rests_.resize(static_cast<std::size_t>(index) + 1);
    Rest& rest = rests_[static_cast<std::size_t>(index)];
    rest.valid = true;
    rest.timeStep = timeStep;
    rest.transform = body->getWorldTransform();
    rest.linear = body->getLinearVelocity();
    rest.angular = body->getAngularVelocity();
  }
}

}  // namespace engine
