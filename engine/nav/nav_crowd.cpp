#include "engine/nav/nav_crowd.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/assert.h"
#include "engine/core/shortcuts.h"
#include "engine/nav/internal/nav_bake_limits.h"
#include "engine/nav/internal/nav_mesh_detour.h"
#include "engine/nav/internal/shortcuts/nav_crowd_step.h"
#include "engine/nav/internal/shortcuts/remaining_bound.h"

namespace engine {
namespace {

// A crowd starts this big and doubles when full: dtCrowd walks every slot it has on each update,
// used or not, and a level needs a few dozen.
constexpr int kFirstCapacity = 32;
// Detour's corridor holds at most this many polygons; longer trips are replanned on the way.
constexpr int kMaxPathPolys = 256;
constexpr int kPlannerNodes = 4096;
constexpr int kMaxStraightPath = 256;
// Detour slows agents down in proportion to the distance left, so they only ever come close.
constexpr float kArrivalEpsilon = 0.05f;
// How far off the mesh a destination or warp point may be and still snap onto it.
constexpr float kSnapExtents[3] = {2.f, 4.f, 2.f};

inline Vec3 toVec(const float* v) {
  return {v[0], v[1], v[2]};
}
inline void fromVec(float* out, Vec3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
// Equal to the bit, so that a remembered answer is only read back for exactly the same question.
inline bool sameBits(Vec3 a, const float* b) {
  const float v[3] = {a.x, a.y, a.z};
  return std::memcmp(v, b, sizeof(v)) == 0;
}
inline float distance2D(const float* a, const float* b) {
  const float dx = a[0] - b[0];
  const float dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

// Beyond this Detour's squared distances overflow float, as in sampling.
constexpr float kReach = 2.f * kNavMaxCoordinate;

// An agent that will want no speed this update: Detour's avoidance then samples candidate
// velocities of length zero around a desired velocity of zero, and its answer is zero whatever the
// neighbours do; the steering it would replace gives zero as well. Wanting no speed through the
// update: no target (steering leaves speed and desired velocity as they are, so both must already
// be zero), or a top speed of zero (steering scales the desired velocity to zero; finite because
// corners closer than Detour's minimum are pruned and the slow-down radius is the agent's).
bool idle(const dtCrowdAgent& ag) {
  if (ag.desiredSpeed != 0.f || ag.dvel[0] != 0.f || ag.dvel[1] != 0.f || ag.dvel[2] != 0.f)
    return false;
  if (ag.targetState == DT_CROWDAGENT_TARGET_NONE) return true;
  return ag.params.maxSpeed == 0.f && ag.params.radius > 0.f &&
         ag.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

}  // namespace

bool NavCrowd::usablePoint(Vec3 p) {
  return std::abs(p.x) <= kReach && std::abs(p.y) <= kReach && std::abs(p.z) <= kReach;
}

bool NavCrowd::usableRate(float v) {
  return std::abs(v) <= kReach;
}

NavCrowd::NavCrowd(std::shared_ptr<const NavMesh> mesh, int maxAgents, float maxAgentRadius)
    : mesh_(std::move(mesh)), maxAgents_(maxAgents), maxAgentRadius_(maxAgentRadius) {
  ENGINE_ASSERT(mesh_ && maxAgents > 0 && maxAgents < 0xFFFF,
                "a crowd needs a mesh and 1 to 65534 agents");
  if (maxAgentRadius_ <= 0.f) maxAgentRadius_ = mesh_->settings().agentRadius * 2.f;
  capacity_ = std::min(maxAgents_, kFirstCapacity);
  crowd_ = makeCrowd(capacity_);
  ENGINE_ASSERT(crowd_ != nullptr, "DetourCrowd could not be set up");
  agents_ = crowd_->getEditableAgent(0);
  query_ = dtAllocNavMeshQuery();
  query_->init(const_cast<dtNavMesh*>(mesh_->detour().mesh), kPlannerNodes);
  slots_.resize(static_cast<size_t>(maxAgents));
  step_ = std::make_unique<NavCrowdStep>();
  const dtNavMesh* navMesh = mesh_->detour().mesh;
  for (int i = 0; i < navMesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = navMesh->getTile(i);
    if (tile && tile->header && tile->header->offMeshConCount > 0) offMeshLinks_ = true;
  }
}

dtCrowd* NavCrowd::makeCrowd(int capacity) const {
  dtCrowd* crowd = dtAllocCrowd();
  // dtCrowd wants a mutable mesh but only ever reads it.
  auto* navMesh = const_cast<dtNavMesh*>(mesh_->detour().mesh);
  if (!crowd || !crowd->init(capacity, maxAgentRadius_, navMesh)) {
    dtFreeCrowd(crowd);
    return nullptr;
  }
  // Medium avoidance quality: good enough for crowds on a phone budget.
  dtObstacleAvoidanceParams avoidance;
  std::memcpy(&avoidance, crowd->getObstacleAvoidanceParams(0), sizeof(avoidance));
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  return crowd;
}

void NavCrowd::reserve(int agents) {
  while (capacity_ < std::min(agents, maxAgents_) && grow()) {
  }
}

bool NavCrowd::grow() {
  const int capacity = std::min(capacity_ * 2, maxAgents_);
  if (capacity <= capacity_) return false;
  dtCrowd* bigger = makeCrowd(capacity);
  if (!bigger) return false;
  // Every agent keeps its index: dtCrowd takes the first free slot, so all the old slots are
  // taken in order and the empty ones given back afterwards.
  const float nowhere[3] = {0.f, 0.f, 0.f};
  for (int i = 0; i < capacity_; ++i) {
    const dtCrowdAgent* from = crowd_->getAgent(i);
    const int index = bigger->addAgent(from->active ? from->npos : nowhere, &from->params);
    ENGINE_ASSERT(index == i, "a grown crowd keeps every agent's index");
    if (from->active) moveAgent(*crowd_->getEditableAgent(i), *bigger->getEditableAgent(i));
  }
  for (int i = 0; i < capacity_; ++i)
    if (!crowd_->getAgent(i)->active) bigger->removeAgent(i);
  dtFreeCrowd(crowd_);
  crowd_ = bigger;
  agents_ = crowd_->getEditableAgent(0);
  capacity_ = capacity;
  return true;
}

void NavCrowd::moveAgent(const dtCrowdAgent& from, dtCrowdAgent& to) {
  to.state = from.state;
  to.partial = from.partial;
  to.corridor.reset(from.corridor.getFirstPoly(), from.corridor.getPos());
  to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(),
                          from.corridor.getPathCount());
  // Plain data that Detour keeps from being copied as a whole.
  std::memcpy(reinterpret_cast<unsigned char*>(&to.boundary),
              reinterpret_cast<const unsigned char*>(&from.boundary), sizeof(to.boundary));
  to.topologyOptTime = from.topologyOptTime;
  std::copy_n(from.neis, DT_CROWDAGENT_MAX_NEIGHBOURS, to.neis);
  to.nneis = from.nneis;
  to.desiredSpeed = from.desiredSpeed;
  std::copy_n(from.npos, 3, to.npos);
  std::copy_n(from.disp, 3, to.disp);
  std::copy_n(from.dvel, 3, to.dvel);
  std::copy_n(from.nvel, 3, to.nvel);
  std::copy_n(from.vel, 3, to.vel);
  to.params = from.params;
  std::copy_n(from.cornerVerts, DT_CROWDAGENT_MAX_CORNERS * 3, to.cornerVerts);
  std::copy_n(from.cornerFlags, DT_CROWDAGENT_MAX_CORNERS, to.cornerFlags);
  std::copy_n(from.cornerPolys, DT_CROWDAGENT_MAX_CORNERS, to.cornerPolys);
  to.ncorners = from.ncorners;
  to.targetState = from.targetState;
  to.targetRef = from.targetRef;
  std::copy_n(from.targetPos, 3, to.targetPos);
  to.targetReplan = from.targetReplan;
  to.targetReplanTime = from.targetReplanTime;
  // A path the old crowd was finding in the background is asked for again from the new one.
  to.targetPathqRef = DT_PATHQ_INVALID;
  if (to.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
    to.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
}

NavCrowd::~NavCrowd() {
  dtFreeNavMeshQuery(query_);
  dtFreeCrowd(crowd_);
}

int NavCrowd::indexOf(AgentId id) const {
  const int index = static_cast<int>(id.value & 0xFFFFu) - 1;
  if (index < 0 || index >= static_cast<int>(slots_.size())) return -1;
  const Slot& s = slots_[static_cast<size_t>(index)];
  return s.used && s.generation == (id.value >> 16) ? index : -1;
}

dtCrowdAgent* NavCrowd::agentAt(int index) const {
  return agents_ + index;  // every index asked for is a slot the crowd has room for
}

void NavCrowd::applyParams(int index) {
  const Slot& s = slots_[static_cast<size_t>(index)];
  dtCrowdAgentParams p{};
  p.radius = s.params.radius;
  p.height = s.params.height;
  p.maxAcceleration = s.params.acceleration;
  p.maxSpeed = s.stopped ? 0.f : s.params.speed;
  p.collisionQueryRange = s.params.radius * 12.f;
  p.pathOptimizationRange = s.params.radius * 30.f;
  p.separationWeight = 2.f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  crowd_->updateAgentParameters(index, &p);
}

AgentId NavCrowd::addAgent(Vec3 position, const AgentParams& params) {
  if (!usablePoint(position) || !usableRate(params.radius) || !usableRate(params.height) ||
      !usableRate(params.speed) || !usableRate(params.acceleration)) {
    return {};
  }
  dtCrowdAgentParams p{};
  p.radius = params.radius;
  p.height = params.height;
  float pos[3];
  fromVec(pos, position);
  if (count_ >= capacity_) grow();
  const int index = crowd_->addAgent(pos, &p);
  if (index < 0) return {};
  Slot& s = slots_[static_cast<size_t>(index)];
  end_ = std::max(end_, static_cast<size_t>(index) + 1);
  s.used = true;
  s.hasDestination = s.arrived = s.stopped = false;
  s.destination = Vec3(0.f);
  s.params = params;
  s.params.speed = std::max(0.f, params.speed);
  applyParams(index);
  ++count_;
  return AgentId{(static_cast<uint32_t>(s.generation) << 16) | static_cast<uint32_t>(index + 1)};
}

void NavCrowd::removeAgent(AgentId id) {
  const int index = indexOf(id);
  if (index < 0) return;
  crowd_->removeAgent(index);
  Slot& s = slots_[static_cast<size_t>(index)];
  s.used = false;
  ++s.generation;
  --count_;
}

bool NavCrowd::contains(AgentId id) const {
  return indexOf(id) >= 0;
}
int NavCrowd::agentCount() const {
  return count_;
}

bool NavCrowd::planPath(int index) {
  Slot& s = slots_[static_cast<size_t>(index)];
  dtCrowdAgent* ag = agentAt(index);
  const dtQueryFilter* filter = crowd_->getFilter(ag->params.queryFilterType);
  float wanted[3];
  fromVec(wanted, s.destination);
  dtPolyRef targetRef = 0;
  float target[3];
  query_->findNearestPoly(wanted, kSnapExtents, filter, &targetRef, target);
  if (!targetRef) {
    crowd_->resetMoveTarget(index);
    return false;
  }
  crowd_->requestMoveTarget(index, targetRef, target);
  if (ag->state != DT_CROWDAGENT_STATE_WALKING) return false;

  // Plan the whole path now, rather than through the crowd's queue over the next frames, so the
  // remaining distance is right straight away.
  dtPolyRef path[kMaxPathPolys];
  int count = 0;
  query_->findPath(ag->corridor.getFirstPoly(), targetRef, ag->npos, target, filter, path, &count,
                   kMaxPathPolys);
  if (count == 0) return true;  // leave it to the crowd's own planner
  float end[3];
  std::memcpy(end, target, sizeof(end));
  const bool partial = path[count - 1] != targetRef;
  if (partial &&
      dtStatusFailed(query_->closestPointOnPoly(path[count - 1], target, end, nullptr))) {
    return true;
  }
  ag->corridor.setCorridor(end, path, count);
  ag->boundary.reset();
  ag->partial = partial;
  ag->targetState = DT_CROWDAGENT_TARGET_VALID;
  ag->targetReplanTime = 0.f;
  return true;
}

bool NavCrowd::setDestination(AgentId id, Vec3 target) {
  const int index = indexOf(id);
  if (index < 0 || !usablePoint(target)) return false;
  Slot& s = slots_[static_cast<size_t>(index)];
  s.destination = target;
  s.hasDestination = true;
  s.arrived = false;
  return planPath(index);
}

Vec3 NavCrowd::destination(AgentId id) const {
  const int index = indexOf(id);
  return index < 0 ? Vec3(0.f) : slots_[static_cast<size_t>(index)].destination;
}

bool NavCrowd::hasDestination(AgentId id) const {
  const int index = indexOf(id);
  return index >= 0 && slots_[static_cast<size_t>(index)].hasDestination;
}

bool NavCrowd::hasArrived(AgentId id) const {
  const int index = indexOf(id);
  return index >= 0 && slots_[static_cast<size_t>(index)].arrived;
}

bool NavCrowd::remainingAtLeast(AgentId id, float d) const {
  const int index = indexOf(id);
  if (index >= 0 && shortcutOn(Shortcut::RemainingBound)) {
    const Slot& s = slots_[static_cast<size_t>(index)];
    const dtCrowdAgent* ag = agentAt(index);
    // The path summed below runs from the agent to its goal, piece after piece.
    if (s.hasDestination && !s.arrived && ag->state == DT_CROWDAGENT_STATE_WALKING &&
        ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
        ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
        chainAtLeast(ag->npos, ag->targetPos, d)) {
      return true;
    }
  }
  return remainingDistance(id) >= d;
}

float NavCrowd::remainingDistance(AgentId id) const {
  const int index = indexOf(id);
  if (index < 0) return 0.f;
  const Slot& s = slots_[static_cast<size_t>(index)];
  if (!s.hasDestination || s.arrived) return 0.f;
  const dtCrowdAgent* ag = agentAt(index);
  if (ag->state != DT_CROWDAGENT_STATE_WALKING || ag->targetState == DT_CROWDAGENT_TARGET_NONE ||
      ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
    return std::numeric_limits<float>::infinity();
  }
  const dtPathCorridor& corridor = ag->corridor;
  auto& memo = s.remaining;
  const int polys = corridor.getPathCount();
  if (memo.valid && sameBits(memo.from, ag->npos) && sameBits(memo.end, corridor.getTarget()) &&
      sameBits(memo.goal, ag->targetPos) && memo.path.size() == static_cast<size_t>(polys) &&
      std::equal(memo.path.begin(), memo.path.end(), corridor.getPath())) {
    return memo.total;
  }
  float verts[kMaxStraightPath * 3];
  int count = 0;
  query_->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(),
                           corridor.getPathCount(), verts, nullptr, nullptr, &count,
                           kMaxStraightPath);
  float total = 0.f;
  const float* last = ag->npos;
  for (int i = 0; i < count; ++i) {
    total += glm::length(toVec(&verts[i * 3]) - toVec(last));
    last = &verts[i * 3];
  }
  // A truncated straight path, or a corridor that stops short of the target (partial path or a
  // replan in flight), is topped up with the straight gap.
  total += glm::length(toVec(corridor.getTarget()) - toVec(last));
  total += glm::length(toVec(ag->targetPos) - toVec(corridor.getTarget()));
  memo.valid = true;
  memo.from = toVec(ag->npos);
  memo.end = toVec(corridor.getTarget());
  memo.goal = toVec(ag->targetPos);
  memo.path.assign(corridor.getPath(), corridor.getPath() + polys);
  memo.total = total;
  return total;
}

bool NavCrowd::checkArrival(int index) const {
  const dtCrowdAgent* ag = agentAt(index);
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID ||
      ag->corridor.getLastPoly() != ag->targetRef) {
    return false;
  }
  const Slot& s = slots_[static_cast<size_t>(index)];
  const float limit = std::max(s.params.stoppingDistance, kArrivalEpsilon);
  // Corners were found this update; when the last is the path's end they are the whole path.
  float left = 0.f;
  const float* from = ag->npos;
  if (ag->ncorners == 0) {
    left = distance2D(from, ag->corridor.getTarget());
  } else {
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) return false;
    for (int i = 0; i < ag->ncorners && left <= limit; ++i) {
      left += distance2D(from, &ag->cornerVerts[i * 3]);
      from = &ag->cornerVerts[i * 3];
    }
  }
  return left <= limit;
}

void NavCrowd::skipIdleAvoidance() {
  for (size_t i = 0; i < end_; ++i) {
    if (!slots_[i].used) continue;
    dtCrowdAgent* ag = agentAt(static_cast<int>(i));
    if (skipIdleAvoidance_ && idle(*ag))
      ag->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    else
      ag->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  }
}

void NavCrowd::update(float dt) {
  skipIdleAvoidance();
  if (!detourUpdate_ && !offMeshLinks_ &&
      step_->update(*crowd_, static_cast<int>(end_), dt, stepCounts_)) {
    ++stepCounts_.steppedFrames;
  } else {
    crowd_->update(dt, nullptr);
    step_->afterDetourUpdate(*crowd_);
  }
  for (size_t i = 0; i < end_; ++i) {
    Slot& s = slots_[i];
    if (!s.used || !s.hasDestination || s.arrived) continue;
    const int index = static_cast<int>(i);
    if (!checkArrival(index)) continue;
    s.arrived = true;
    crowd_->resetMoveTarget(index);
    dtCrowdAgent* ag = agentAt(index);
    std::fill_n(ag->vel, 3, 0.f);
    std::fill_n(ag->nvel, 3, 0.f);
    std::fill_n(ag->dvel, 3, 0.f);
    ag->desiredSpeed = 0.f;
  }
}

std::vector<uint32_t> NavCrowd::agentState(AgentId id) const {
  std::vector<uint32_t> out;
  const int index = indexOf(id);
  if (index < 0) return out;
  const dtCrowdAgent* ag = agentAt(index);
  auto put = [&out](const auto* v, int n) {
    for (int i = 0; i < n; ++i) {
      uint32_t bits = 0;
      std::memcpy(&bits, &v[i], sizeof(v[i]));
      out.push_back(bits);
    }
  };
  const uint32_t states[] = {ag->state,
                             ag->partial,
                             ag->targetState,
                             ag->targetReplan,
                             static_cast<uint32_t>(ag->ncorners),
                             static_cast<uint32_t>(ag->nneis)};
  put(states, 6);
  put(ag->npos, 3);
  put(ag->disp, 3);
  put(ag->dvel, 3);
  put(ag->nvel, 3);
  put(ag->vel, 3);
  put(&ag->desiredSpeed, 1);
  put(&ag->params.maxSpeed, 1);
  put(&ag->targetRef, 1);
  put(ag->targetPos, 3);
  put(&ag->targetReplanTime, 1);
  put(&ag->topologyOptTime, 1);
  put(ag->corridor.getPos(), 3);
  put(ag->corridor.getTarget(), 3);
  put(ag->corridor.getPath(), ag->corridor.getPathCount());
  put(ag->cornerVerts, ag->ncorners * 3);
  put(ag->cornerFlags, ag->ncorners);
  put(ag->cornerPolys, ag->ncorners);
  for (int i = 0; i < ag->nneis; ++i) {
    put(&ag->neis[i].idx, 1);
    put(&ag->neis[i].dist, 1);
  }
  put(ag->boundary.getCenter(), 3);
  for (int i = 0; i < ag->boundary.getSegmentCount(); ++i)
    put(ag->boundary.getSegment(i), 6);
  return out;
}

Vec3 NavCrowd::position(AgentId id) const {
  const int index = indexOf(id);
  return index < 0 ? Vec3(0.f) : toVec(agentAt(index)->npos);
}

bool NavCrowd::warp(AgentId id, Vec3 position) {
  const int index = indexOf(id);
  if (index < 0 || !usablePoint(position)) return false;
  dtCrowdAgent* ag = agentAt(index);
  float wanted[3];
  fromVec(wanted, position);
  dtPolyRef ref = 0;
  float nearest[3];
  query_->findNearestPoly(wanted, kSnapExtents, crowd_->getFilter(ag->params.queryFilterType), &ref,
                          nearest);
  if (!ref) return false;
  // The same reset dtCrowd::addAgent does, without giving up the agent's slot.
  ag->corridor.reset(ref, nearest);
  ag->boundary.reset();
  ag->topologyOptTime = 0.f;
  ag->targetReplanTime = 0.f;
  ag->nneis = 0;
  ag->ncorners = 0;
  std::fill_n(ag->dvel, 3, 0.f);
  std::fill_n(ag->nvel, 3, 0.f);
  std::fill_n(ag->vel, 3, 0.f);
  std::memcpy(ag->npos, nearest, sizeof(nearest));
  ag->desiredSpeed = 0.f;
  ag->state = DT_CROWDAGENT_STATE_WALKING;
  const Slot& s = slots_[static_cast<size_t>(index)];
  if (s.hasDestination && !s.arrived) planPath(index);
  return true;
}

Vec3 NavCrowd::desiredVelocity(AgentId id) const {
  const int index = indexOf(id);
  return index < 0 ? Vec3(0.f) : toVec(agentAt(index)->dvel);
}

Vec3 NavCrowd::velocity(AgentId id) const {
  const int index = indexOf(id);
  return index < 0 ? Vec3(0.f) : toVec(agentAt(index)->vel);
}

void NavCrowd::setVelocity(AgentId id, Vec3 velocity) {
  const int index = indexOf(id);
  if (index >= 0 && usablePoint(velocity)) fromVec(agentAt(index)->vel, velocity);
}

void NavCrowd::setSpeed(AgentId id, float speed) {
  const int index = indexOf(id);
  if (index < 0 || !usableRate(speed)) return;
  slots_[static_cast<size_t>(index)].params.speed = std::max(0.f, speed);
  applyParams(index);
}

float NavCrowd::speed(AgentId id) const {
  const int index = indexOf(id);
  return index < 0 ? 0.f : slots_[static_cast<size_t>(index)].params.speed;
}

void NavCrowd::setAcceleration(AgentId id, float acceleration) {
  const int index = indexOf(id);
  if (index < 0 || !usableRate(acceleration)) return;
  slots_[static_cast<size_t>(index)].params.acceleration = std::max(0.f, acceleration);
  applyParams(index);
}

float NavCrowd::acceleration(AgentId id) const {
  const int index = indexOf(id);
  return index < 0 ? 0.f : slots_[static_cast<size_t>(index)].params.acceleration;
}

void NavCrowd::setStoppingDistance(AgentId id, float distance) {
  const int index = indexOf(id);
  if (index >= 0) slots_[static_cast<size_t>(index)].params.stoppingDistance = distance;
}

float NavCrowd::stoppingDistance(AgentId id) const {
  const int index = indexOf(id);
  return index < 0 ? 0.f : slots_[static_cast<size_t>(index)].params.stoppingDistance;
}

void NavCrowd::stop(AgentId id) {
  const int index = indexOf(id);
  if (index < 0) return;
  slots_[static_cast<size_t>(index)].stopped = true;
  applyParams(index);
  dtCrowdAgent* ag = agentAt(index);
  std::fill_n(ag->vel, 3, 0.f);
  std::fill_n(ag->nvel, 3, 0.f);
  std::fill_n(ag->dvel, 3, 0.f);
}

void NavCrowd::resume(AgentId id) {
  const int index = indexOf(id);
  if (index < 0) return;
  slots_[static_cast<size_t>(index)].stopped = false;
  applyParams(index);
}

bool NavCrowd::isStopped(AgentId id) const {
  const int index = indexOf(id);
  return index >= 0 && slots_[static_cast<size_t>(index)].stopped;
}

}  // namespace engine
