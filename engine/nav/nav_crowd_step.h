// One update of a Detour crowd done here rather than by dtCrowd::update, step for step the same
// floating-point work in the same order, so that work whose answer cannot have changed can be
// left out: an agent's corners (and the shortcut along its path) when its path and place are
// exactly as they were the last time and that pass changed nothing, and its move along the mesh
// when it stands exactly where the last such move left it. Both are pure functions of what they
// are keyed on (the mesh never changes under a crowd). Frames in which Detour has more to do
// (paths being searched or replanned, agents off the mesh or on off-mesh links) are refused and
// left to dtCrowd::update.
#pragma once

#include <DetourCrowd.h>
#include <DetourObstacleAvoidance.h>

#include <vector>

#include "engine/nav/nav_crowd.h"

namespace engine {

class NavCrowdStep {
 public:
  NavCrowdStep();
  ~NavCrowdStep();
  NavCrowdStep(const NavCrowdStep&) = delete;
  NavCrowdStep& operator=(const NavCrowdStep&) = delete;

  // Advances every agent of `crowd` by dt exactly as crowd.update(dt, nullptr) would. False,
  // having changed nothing, when this frame needs Detour's own update.
  bool update(dtCrowd& crowd, float dt, NavCrowd::StepCounts& counts);
  // Forgets every remembered corner and move: after a frame of Detour's own update the agents'
  // spare corner slots may hold other leftovers than the remembered ones.
  void forget();

 private:
  struct Corners {
    bool valid = false;
    float pos[3], target[3], range;
    unsigned char flags, filter;
    std::vector<dtPolyRef> path;
    int ncorners;
    float verts[DT_CROWDAGENT_MAX_CORNERS * 3];
    unsigned char cornerFlags[DT_CROWDAGENT_MAX_CORNERS];
    dtPolyRef polys[DT_CROWDAGENT_MAX_CORNERS];
  };
  struct Move {
    bool valid = false;
    float pos[3];
    unsigned char filter;
    std::vector<dtPolyRef> path;
  };

  bool simpleFrame(dtCrowd& crowd, float dt);
  void findCorners(dtCrowd& crowd, dtCrowdAgent& ag, int index);
  void movePosition(dtCrowd& crowd, dtCrowdAgent& ag, int index);

  dtObstacleAvoidanceQuery* avoidance_ = nullptr;
  std::vector<dtCrowdAgent*> agents_;
  std::vector<Corners> corners_;
  std::vector<Move> moves_;
  std::vector<dtPolyRef> scratch_;
  NavCrowd::StepCounts* counts_ = nullptr;  // this update's tally
};

}  // namespace engine
