// One update of a Detour crowd done here rather than by dtCrowd::update, step for step the same
// floating-point work in the same order, so that work whose answer cannot have changed can be
// left out: an agent's corners (and the shortcut along its path) when its path and place are
// exactly as they were the last time and that pass changed nothing, and its move along the mesh
// when it stands exactly where the last such move left it; and the neighbour search of an agent
// standing exactly where it stood at the last one when no agent has appeared, gone, moved or
// changed size anywhere its search could reach since. All are pure functions of what they
// are keyed on (the mesh never changes under a crowd). Frames in which Detour has more to do
// (paths being searched or replanned, agents off the mesh or on off-mesh links) are refused and
// left to dtCrowd::update.
#pragma once

#include <DetourCrowd.h>
#include <DetourObstacleAvoidance.h>

#include <vector>

#include "engine/nav/internal/shortcuts/nav_neighbour_grid.h"
#include "engine/nav/internal/shortcuts/nav_straight_path.h"
#include "engine/nav/nav_crowd.h"

namespace engine {

class NavCrowdStep {
 public:
  NavCrowdStep();
  ~NavCrowdStep();
  NavCrowdStep(const NavCrowdStep&) = delete;
  NavCrowdStep& operator=(const NavCrowdStep&) = delete;

  // Advances every agent of `crowd` by dt exactly as crowd.update(dt, nullptr) would; agents
  // sit below index `end`. False, having changed nothing, when this frame needs Detour's own
  // update.
  bool update(dtCrowd& crowd, int end, float dt, NavCrowd::StepCounts& counts);
  // After a frame of Detour's own update: forgets the corners of agents whose corner slots (the
  // spare ones included) no longer hold what was remembered.
  void afterDetourUpdate(dtCrowd& crowd);

  // Where an agent stood when the frame began, its height and the cells of Detour's grid its
  // box covers: what the neighbour search reads of every candidate, kept together.
  struct Placed {
    float pos[3];
    float height;
    int minX, minY, maxX, maxY;
  };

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
  // Polygons last found to pass the agent's filter: the start of its path and its target. The
  // mesh never changes under a crowd, nor do the crowd's filters, so they pass again.
  struct Checked {
    int count = 0;  // 0: nothing known
    unsigned char filter = 0;
    dtPolyRef path[10];
    dtPolyRef target = 0;
  };
  // The agent's walls as last found still standing on valid polygons.
  struct Walls {
    bool valid = false;
    unsigned char filter = 0;
    unsigned char bytes[sizeof(dtLocalBoundary)];
  };
  struct Move {
    bool valid = false;
    float pos[3];
    unsigned char filter;
    std::vector<dtPolyRef> path;
  };

  // The steps of an update, in Detour's order.
  void gatherAgents(dtCrowd& crowd, int end);
  bool simpleFrame(dtCrowd& crowd, dtCrowdAgent* base, float dt);
  void optimizeTopology(dtCrowd& crowd, float dt);
  void placeAgents(dtCrowd& crowd);
  // Which agents' neighbours cannot have changed since their last search; true when some
  // must search.
  bool markStanding();
  void findWallsAndNeighbours(dtCrowd& crowd);
  void steer();
  void planVelocities(dtCrowd& crowd);
  void resolveCollisions();
  int indexOf(const dtCrowdAgent* ag) const { return static_cast<int>(ag - base_); }

  // The neighbours Detour's grid would give agent `self` (by place in agents_), for crowds too
  // small for the grid ever to hold one back: every other agent is matched directly.
  int pairNeighbours(int self, float height, float range, dtCrowdNeighbour* result);
  bool wallsValid(dtCrowd& crowd, dtCrowdAgent& ag, int index);
  void findCorners(dtCrowd& crowd, dtCrowdAgent& ag, int index);
  void movePosition(dtCrowd& crowd, dtCrowdAgent& ag, int index);

  dtObstacleAvoidanceQuery* avoidance_ = nullptr;
  NeighbourGrid grid_;  // in place of the crowd's own proximity grid
  // An agent's last neighbour search: where it stood, its size, and what it found (by crowd index).
  struct Neighbours {
    bool valid = false;
    bool present = false;   // among this update's agents
    bool standing = false;  // this update: it may keep what it found
    float pos[3];
    float height, radius, range;
    int nneis;
    dtCrowdNeighbour neis[DT_CROWDAGENT_MAX_NEIGHBOURS];
  };
  std::vector<Neighbours> neighbours_;  // by crowd index
  std::vector<int> kept_;               // the crowd indices whose entry is valid, in no order
  // Coarse cells where an agent appeared, went, moved or changed size this update: a few boxes
  // of them are checked box by box, more are drawn into a map of the cells.
  struct CellBox {
    int x0, x1, y0, y1;  // inclusive; x0 > x1 when empty
  };
  static constexpr std::size_t kBoxesBeforeMap = 16;
  float changedCell_ = 1.f;
  int changedX0_ = 0, changedY0_ = 0, changedW_ = 0, changedH_ = 0;
  std::vector<CellBox> changedBoxes_;
  bool changedMapped_ = false;
  std::vector<unsigned char> changed_;
  CellBox cellBox(const float* pos, float reach) const;  // clamped to the map
  void markChanged(const float* pos, float radius);
  void mapChanges();
  bool touchesChange(const float* pos, float reach) const;

  dtCrowdAgent* base_ = nullptr;  // the crowd's agent array, during an update
  std::vector<dtCrowdAgent*> agents_;
  // How this update finds neighbours: matching pairs in a small crowd, else a grid.
  enum class Search { Pairs, OwnGrid, DetourGrid };
  Search search_ = Search::Pairs;
  std::vector<Placed> placed_;  // by place in agents_
  float invCellSize_ = 0.f;     // of Detour's grid, as it works it out
  struct Column {
    int minX, idx;
  };
  std::vector<Column> columns_;  // agents by the first column of cells their box covers
  int widest_ = 0;               // the most columns past its first that a box covers
  std::vector<Corners> corners_;
  NavStraightPath straight_;
  std::vector<NavStraightPath::EndClamp> ends_;  // by crowd index
  std::vector<Move> moves_;
  std::vector<Checked> checked_;
  std::vector<Walls> walls_;
  std::vector<dtPolyRef> scratch_;
  NavCrowd::StepCounts* counts_ = nullptr;  // this update's tally
  // Shortcuts within the step that run unless switched off (engine/core/shortcuts.h).
  const bool ownSearch_ = shortcutOn(Shortcut::NeighbourGrid);
};

}  // namespace engine
