// Navigation of the current scene: its NavMesh and one crowd that steers every enabled
// NavMeshAgent. The mesh comes from the scene's prepared payload (a NavScenePayload made with
// makeScenePayload, see scene_payload.h) or from setMesh; a scene whose payload has no mesh
// starts without one. Once a frame, after all update() calls, the crowd advances by the scaled
// frame time (nothing moves at time scale 0) and each agent's object takes the agent's position
// (a top-level object already exactly there is not touched); the rotation is left to the game.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/system.h"
#include "engine/nav/nav_crowd.h"

namespace engine {

class NavMeshAgent;

class NavSystem : public System {
 public:
  static constexpr int kMaxAgents = 1024;

  NavSystem();
  ~NavSystem() override;

  // Replaces the mesh (null: none) and the crowd; every enabled agent moves over to the new crowd
  // at its object's position, keeping its settings and destination.
  void setMesh(std::shared_ptr<const NavMesh> mesh);
  const std::shared_ptr<const NavMesh>& mesh() const { return mesh_; }
  // Agents in the crowd (0 without a mesh).
  int agentCount() const;

  void afterUpdate(float dt) override;
  void sceneLoading(const std::shared_ptr<void>& prepared) override;

  // NavMeshAgent's side: agents enter on enable and leave on disable.
  void add(NavMeshAgent& agent);
  void remove(NavMeshAgent& agent);
  // Re-creates the agent's crowd agent (radius and height are fixed at creation).
  void recreate(NavMeshAgent& agent);
  // The crowd holding the agent, or null when it is in none. Valid until the next setMesh.
  NavCrowd* crowdOf(const NavMeshAgent& agent);

 private:
  void attach(NavMeshAgent& agent);
  void detach(NavMeshAgent& agent);

  std::shared_ptr<const NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  std::vector<HandleId> agents_;  // enabled agents, in the order they entered
  // Bumped with every new crowd: an agent destroyed before its onDisable cannot be reached to
  // clear its id, and its old id may name a different agent of the new crowd.
  uint32_t crowdEpoch_ = 0;
};

}  // namespace engine
