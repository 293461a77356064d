#include "engine/nav/nav_system.h"

#include <algorithm>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/internal/engine_core.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/scene_payload.h"

namespace engine {

NavSystem::NavSystem() = default;
NavSystem::~NavSystem() = default;

void NavSystem::setMesh(std::shared_ptr<const NavMesh> mesh) {
  Engine& e = Engine::current();
  crowd_.reset();
  mesh_ = std::move(mesh);
  ++crowdEpoch_;
  if (mesh_) crowd_ = std::make_unique<NavCrowd>(mesh_, kMaxAgents);
  for (HandleId id : agents_) {
    if (auto* a = static_cast<NavMeshAgent*>(e.core().objects.resolveComponent(id))) attach(*a);
  }
}

int NavSystem::agentCount() const {
  return crowd_ ? crowd_->agentCount() : 0;
}

NavCrowd* NavSystem::crowdOf(const NavMeshAgent& agent) {
  if (!crowd_ || !agent.agent_ || agent.crowdEpoch_ != crowdEpoch_) return nullptr;
  return crowd_.get();
}

void NavSystem::attach(NavMeshAgent& agent) {
  agent.agent_ = {};
  agent.crowdEpoch_ = crowdEpoch_;
  if (!crowd_) return;
  agent.agent_ = crowd_->addAgent(agent.gameObject().position(), agent.params_);
  if (!agent.agent_) {
    if (crowd_->agentCount() >= kMaxAgents) {
      logOnce("NavSystem:full", "NavSystem: crowd full (" + std::to_string(kMaxAgents) +
                                    " agents); further agents stand still");
    } else {
      logOnce("NavSystem:refused", "NavSystem: agent on '" + objectPathOrNull(agent.gameObject()) +
                                       "' not placed: its position is not finite or lies far "
                                       "outside the world; it stands still");
    }
    return;
  }
  // The object stands where its agent does from the start, not a frame later.
  agent.gameObject().setPosition(crowd_->position(agent.agent_));
  if (agent.stopped_) crowd_->stop(agent.agent_);
  if (agent.hasDestination_) crowd_->setDestination(agent.agent_, agent.destination_);
}

void NavSystem::detach(NavMeshAgent& agent) {
  if (NavCrowd* c = crowdOf(agent)) c->removeAgent(agent.agent_);
  agent.agent_ = {};
}

void NavSystem::add(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), agent.handleId()) == agents_.end())
    agents_.push_back(agent.handleId());
  detach(agent);
  attach(agent);
}

void NavSystem::remove(NavMeshAgent& agent) {
  std::erase(agents_, agent.handleId());
  detach(agent);
}

void NavSystem::recreate(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), agent.handleId()) == agents_.end()) return;
  NavCrowd* c = crowdOf(agent);
  if (!c) return;
  // Start the new agent where the old one stands, which the object may not show yet this frame.
  const Vec3 at = c->position(agent.agent_);
  c->removeAgent(agent.agent_);
  agent.agent_ = c->addAgent(at, agent.params_);
  if (!agent.agent_) return;
  if (agent.stopped_) c->stop(agent.agent_);
  if (agent.hasDestination_) c->setDestination(agent.agent_, agent.destination_);
}

void NavSystem::afterUpdate(float dt) {
  // dt is scaled: a paused game leaves agents and their objects exactly where they are.
  if (!crowd_ || dt <= 0.f) return;
  crowd_->update(dt);
  Engine& e = Engine::current();
  // Moving objects runs no game code, so the list cannot change under the loop.
  for (HandleId id : agents_) {
    // Agents destroyed this frame resolve to null until their onDisable removes them.
    auto* a = static_cast<NavMeshAgent*>(e.core().objects.resolveComponent(id));
    if (!a || !crowdOf(*a)) continue;
    GameObject o = a->gameObject();
    const Vec3 p = crowd_->position(a->agent_);
    // A top-level object already standing exactly there is left alone: setting it again would
    // change no value, only mark it and every child moved (and have physics look at each again).
    const Vec3 at = o.localPosition();
    if (std::memcmp(&at, &p, sizeof(p)) == 0 && !o.parent()) continue;
    o.setPosition(p);
  }
}

void NavSystem::sceneLoading(const std::shared_ptr<void>& prepared) {
  // The previous scene's mesh belongs to the previous scene; a scene without one in its payload
  // starts with none (its build may still call setMesh).
  const ScenePayload* payload = scenePayloadOf(prepared);
  const NavScenePayload* nav = payload ? payload->nav() : nullptr;
  setMesh(nav ? nav->mesh : nullptr);
}

}  // namespace engine
