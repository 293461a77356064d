// Walks its scene object over the scene's navmesh. While enabled it owns one agent of the
// NavSystem's crowd, created at the object's position snapped onto the mesh (the object moves
// there too); the NavSystem moves the object after every frame's update() calls. Moving the object
// yourself does not move the agent: use warp. Without a mesh (or while disabled) queries
// return neutral values (zero vectors, distance 0, false) and log once. Metres and seconds.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/nav_crowd.h"

namespace engine {

class NavCrowd;
class NavSystem;

class NavMeshAgent : public Component {
  COMMANDO_CLASS(NavMeshAgent)
 public:
  // Plans a path to the mesh point nearest `target`. The target is kept even when this fails
  // (no mesh yet, target off the mesh) and is planned again when the agent joins a crowd; a
  // target the crowd refuses (not finite, far outside the world) is logged once and dropped.
  bool setDestination(Vec3 target);
  // The target as last given (zero when none).
  Vec3 destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  // Metres of path left; 0 with no destination or once arrived, infinity when nothing reaches it.
  float remainingDistance() const;
  // remainingDistance() >= d, cheaper for an agent clearly farther than d from its destination.
  bool remainingAtLeast(float d) const;
  // True from arrival until the next setDestination.
  bool hasArrived() const;
  // Velocity the path asks for, before avoidance and acceleration.
  Vec3 desiredVelocity() const;
  Vec3 velocity() const;
  // Overrides the steering for this frame's crowd step.
  void setVelocity(Vec3 velocity);
  // Moves at once to the mesh point nearest `position`, object included; false and no move when
  // no mesh is near.
  bool warp(Vec3 position);
  // A stopped agent holds still but keeps its path; resume carries on.
  void stop();
  void resume();
  bool isStopped() const { return stopped_; }
  // True while the agent is in a crowd (enabled, and the scene has a mesh).
  bool isOnNavMesh() const;

  float speed() const { return params_.speed; }  // top speed, m/s
  void setSpeed(float speed);
  float acceleration() const { return params_.acceleration; }  // m/s^2
  void setAcceleration(float acceleration);
  float stoppingDistance() const { return params_.stoppingDistance; }
  void setStoppingDistance(float distance);
  // Radius and height rebuild the crowd agent at its current place. The crowd caps the radius at
  // twice the mesh's baked agent radius.
  float radius() const { return params_.radius; }
  void setRadius(float radius);
  float height() const { return params_.height; }
  void setHeight(float height);
  const AgentParams& params() const { return params_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavSystem;

  // The crowd holding this agent, or null after logging once why there is none.
  NavCrowd* live(const char* use) const;

  AgentParams params_;
  Vec3 destination_{0.f};
  bool hasDestination_ = false;
  bool stopped_ = false;
  AgentId agent_;            // set by the NavSystem; empty outside a crowd
  uint32_t crowdEpoch_ = 0;  // which of the NavSystem's crowds agent_ belongs to
};

}  // namespace engine
