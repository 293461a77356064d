// Agents steering over a NavMesh with local avoidance (Detour crowd underneath). Game thread only;
// the crowd keeps its mesh alive. Agent ids stay valid until removeAgent; calls with a stale or
// empty id do nothing and read back neutral values. Points, velocities and rates that are not
// finite, or lie beyond twice the world's reach, are refused and change nothing: Detour trusts
// its inputs and a stray NaN would spread to every agent near it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/shortcuts.h"
#include "engine/nav/nav_mesh.h"

class dtCrowd;
struct dtCrowdAgent;
class dtNavMeshQuery;

namespace engine {

class NavCrowdStep;

struct AgentId {
  uint32_t value = 0;  // 0 = no agent
  explicit operator bool() const { return value != 0; }
  friend bool operator==(AgentId, AgentId) = default;
};

// Metres, seconds.
struct AgentParams {
  float radius = 0.5f;
  float height = 2.f;
  float speed = 3.5f;            // top speed, m/s
  float acceleration = 8.f;      // m/s^2
  float stoppingDistance = 0.f;  // arrival distance; a few centimetres are always allowed
};

class NavCrowd {
 public:
  // maxAgentRadius bounds every agent's radius (and sizes the neighbour search); 0 takes twice the
  // mesh's baked agent radius. Room for agents grows as they come, up to maxAgents; growing keeps
  // every agent exactly as it was (a path being replanned in the background is asked for again).
  explicit NavCrowd(std::shared_ptr<const NavMesh> mesh, int maxAgents = 1024,
                    float maxAgentRadius = 0.f);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // A point (or velocity) the crowd accepts: finite, each axis within twice the world's reach.
  static bool usablePoint(Vec3 p);
  // A speed, acceleration, radius or height the crowd accepts: finite and within the same reach.
  static bool usableRate(float v);

  // Places the agent on the mesh near `position`. Empty id when the crowd is full, or when the
  // position or a setting is refused.
  AgentId addAgent(Vec3 position, const AgentParams& params);
  void removeAgent(AgentId id);
  // Makes room for that many agents (up to maxAgents) at once.
  void reserve(int agents);
  bool contains(AgentId id) const;
  int agentCount() const;

  // Plans the whole path at once, to the mesh point nearest `target` (searched within 2 m across
  // and 4 m up or down). False when no mesh is that near or the agent is off the mesh; the
  // destination is still remembered. An unreachable target leads to the nearest reachable point.
  // A refused target (see above) returns false and leaves the agent as it was.
  bool setDestination(AgentId id, Vec3 target);
  // The target as last given to setDestination (zero when none).
  Vec3 destination(AgentId id) const;
  bool hasDestination(AgentId id) const;
  // Length of the remaining path (metres); 0 with no destination or once arrived; infinity when
  // no path reaches the destination. Partial paths add the straight gap to the destination.
  float remainingDistance(AgentId id) const;
  // remainingDistance(id) >= d, without walking the path when the agent is clearly farther off.
  bool remainingAtLeast(AgentId id, float d) const;
  // True from arrival until the next setDestination.
  bool hasArrived(AgentId id) const;

  Vec3 position(AgentId id) const;
  // Moves the agent at once to the mesh point nearest `position` (same search as destinations),
  // keeping its destination; false, and no move, when no mesh is near.
  bool warp(AgentId id, Vec3 position);
  // Velocity the path asks for, before avoidance and acceleration.
  Vec3 desiredVelocity(AgentId id) const;
  Vec3 velocity(AgentId id) const;
  void setVelocity(AgentId id, Vec3 velocity);

  void setSpeed(AgentId id, float speed);
  float speed(AgentId id) const;
  void setAcceleration(AgentId id, float acceleration);
  float acceleration(AgentId id) const;
  void setStoppingDistance(AgentId id, float distance);
  float stoppingDistance(AgentId id) const;

  // A stopped agent holds still (its velocity is cleared) but keeps its path; resume carries on.
  void stop(AgentId id);
  void resume(AgentId id);
  bool isStopped(AgentId id) const;

  // Advances every agent by dt seconds.
  void update(float dt);
  // On by default: agents that want no speed skip Detour's avoidance sampling, whose answer for
  // them is a zero velocity anyway (positions come out the same to the bit). Off runs it for every
  // agent, to compare.
  void setSkipIdleAvoidance(bool skip) { skipIdleAvoidance_ = skip; }
  // Off by default: most frames the crowd steps its agents itself, leaving out corners and moves
  // whose answer cannot have changed (see NavCrowdStep); agents come out the same to the bit. On
  // hands every frame to Detour's own update, to compare.
  void setDetourUpdate(bool on) { detourUpdate_ = on; }
  // Frames stepped here rather than by Detour, and the work done and left out since the start.
  struct StepCounts {
    long steppedFrames = 0, cornersFound = 0, cornersReused = 0, movesMade = 0, movesSkipped = 0;
    long neighboursKept = 0, neighboursFound = 0;
  };
  const StepCounts& stepCounts() const { return stepCounts_; }

  const std::shared_ptr<const NavMesh>& mesh() const { return mesh_; }

  // Every bit of the agent's steering state (place, velocities, path, corners in use, neighbours,
  // walls, timers), to compare two crowds exactly. Empty for a stale id.
  std::vector<uint32_t> agentState(AgentId id) const;

 private:
  struct Slot {
    uint16_t generation = 0;
    bool used = false;
    bool hasDestination = false;
    bool arrived = false;
    bool stopped = false;
    Vec3 destination{0.f};
    AgentParams params;
    // The last remaining distance and what it was worked out from; it depends on nothing else, so
    // an agent standing still on the same path reads it back instead of walking the path again.
    struct {
      bool valid = false;
      Vec3 from{0.f}, end{0.f}, goal{0.f};
      std::vector<uint64_t> path;
      float total = 0.f;
    } mutable remaining;
  };

  int indexOf(AgentId id) const;  // -1 when stale
  dtCrowd* makeCrowd(int capacity) const;
  // Doubles the room, moving every agent over at its index; false at maxAgents.
  bool grow();
  static void moveAgent(const dtCrowdAgent& from, dtCrowdAgent& to);
  dtCrowdAgent* agentAt(int index) const;
  void applyParams(int index);
  bool planPath(int index);
  bool checkArrival(int index) const;
  // Takes the avoidance flag off agents that want no speed this update, and puts it back on others.
  void skipIdleAvoidance();

  std::shared_ptr<const NavMesh> mesh_;
  int maxAgents_ = 0;
  float maxAgentRadius_ = 0.f;
  int capacity_ = 0;  // agents the Detour crowd has room for now
  dtCrowd* crowd_ = nullptr;
  dtCrowdAgent* agents_ = nullptr;   // crowd_'s agents: Detour keeps them in one array
  dtNavMeshQuery* query_ = nullptr;  // whole-path planning, separate from the crowd's own
  std::vector<Slot> slots_;
  size_t end_ = 0;  // slots from here on have never held an agent
  int count_ = 0;
  bool skipIdleAvoidance_ = true;
  std::unique_ptr<NavCrowdStep> step_;
  bool detourUpdate_ = !shortcutOn(Shortcut::CrowdStep);
  bool offMeshLinks_ = false;  // Detour's update alone handles agents crossing them
  StepCounts stepCounts_;
};

}  // namespace engine
