// Follows Detour's crowd update (DetourCrowd.cpp of recastnavigation, as Debian ships it) step
// for step, altered to leave out work whose answer is known. Detour's licence asks for this notice:
//
// Copyright (c) 2009-2010 Mikko Mononen memon@inside.org
//
// This software is provided 'as-is', without any express or implied warranty. In no event will
// the authors be held liable for any damages arising from the use of this software.
// Permission is granted to anyone to use this software for any purpose, including commercial
// applications, and to alter it and redistribute it freely, subject to the following restrictions:
// 1. The origin of this software must not be misrepresented; you must not claim that you wrote
//    the original software. If you use this software in a product, an acknowledgment in the
//    product documentation would be appreciated but is not required.
// 2. Altered source versions must be plainly marked as such, and must not be misrepresented as
//    being the original software.
// 3. This notice may not be removed or altered from any source distribution.

#include "engine/nav/internal/shortcuts/nav_crowd_step.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourProximityGrid.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Detour's own constants for a crowd update.
constexpr int kMaxItersPerUpdate = 10;
constexpr int kCheckLookahead = 10;
constexpr float kTargetReplanDelay = 1.0f;
constexpr float kOptTimeThreshold = 0.5f;
constexpr int kMaxNeighbourIds = 32;
constexpr float kCollisionResolveFactor = 0.7f;

bool sameBits(const float* a, const float* b) {
  return std::memcmp(a, b, sizeof(float) * 3) == 0;
}

bool samePath(const std::vector<dtPolyRef>& kept, const dtPathCorridor& c) {
  return kept.size() == static_cast<size_t>(c.getPathCount()) &&
         std::equal(kept.begin(), kept.end(), c.getPath());
}

void keepPath(std::vector<dtPolyRef>& kept, const dtPathCorridor& c) {
  kept.assign(c.getPath(), c.getPath() + c.getPathCount());
}

bool hasTarget(const dtCrowdAgent& ag) {
  return ag.targetState != DT_CROWDAGENT_TARGET_NONE &&
         ag.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

void integrate(dtCrowdAgent* ag, const float dt) {
  const float maxDelta = ag->params.maxAcceleration * dt;
  float dv[3];
  dtVsub(dv, ag->nvel, ag->vel);
  const float ds = dtVlen(dv);
  if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
  dtVadd(ag->vel, ag->vel, dv);
  if (dtVlen(ag->vel) > 0.0001f)
    dtVmad(ag->npos, ag->npos, ag->vel, dt);
  else
    dtVset(ag->vel, 0, 0, 0);
}

float distanceToGoal(const dtCrowdAgent* ag, const float range) {
  if (!ag->ncorners) return range;
  if (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)
    return dtMin(dtVdist2D(ag->npos, &ag->cornerVerts[(ag->ncorners - 1) * 3]), range);
  return range;
}

void smoothSteerDirection(const dtCrowdAgent* ag, float* dir) {
  if (!ag->ncorners) {
    dtVset(dir, 0, 0, 0);
    return;
  }
  const float* p0 = &ag->cornerVerts[0];
  const float* p1 = &ag->cornerVerts[dtMin(1, ag->ncorners - 1) * 3];
  float dir0[3], dir1[3];
  dtVsub(dir0, p0, ag->npos);
  dtVsub(dir1, p1, ag->npos);
  dir0[1] = 0;
  dir1[1] = 0;
  const float len0 = dtVlen(dir0);
  const float len1 = dtVlen(dir1);
  if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
  dir[0] = dir0[0] - dir1[0] * len0 * 0.5f;
  dir[1] = 0;
  dir[2] = dir0[2] - dir1[2] * len0 * 0.5f;
  dtVnormalize(dir);
}

void straightSteerDirection(const dtCrowdAgent* ag, float* dir) {
  if (!ag->ncorners) {
    dtVset(dir, 0, 0, 0);
    return;
  }
  dtVsub(dir, &ag->cornerVerts[0], ag->npos);
  dir[1] = 0;
  dtVnormalize(dir);
}

// `tie` is set when dist equals that of the neighbour it was placed against: only then does the
// order of insertion make a difference to the list.
int addNeighbour(const int idx, const float dist, dtCrowdNeighbour* neis, const int nneis,
                 const int maxNeis, bool& tie) {
  int i = nneis;  // at the end, unless it sorts before the last
  if (nneis && dist >= neis[nneis - 1].dist) {
    tie |= dist == neis[nneis - 1].dist;
    if (nneis >= maxNeis) return nneis;
  } else if (nneis) {
    for (i = 0; i < nneis; ++i)
      if (dist <= neis[i].dist) break;
    tie |= dist == neis[i].dist;
    for (int k = dtMin(nneis, maxNeis - 1); k > i; --k)
      neis[k] = neis[k - 1];
  }
  neis[i].idx = idx;
  neis[i].dist = dist;
  return dtMin(nneis + 1, maxNeis);
}

// Crowds of this many agents and more use the neighbour grid; smaller ones Detour's own, which
// costs less to fill, or none at all (below). All answer alike.
constexpr int kGridAgents = 48;
// Detour's grid reports at most kMaxNeighbourIds agents, the asking one included: in a crowd no
// bigger than that it holds none back, and a direct match of every pair finds the same ones.
constexpr int kPairAgents = kMaxNeighbourIds;

// A grid cell as Detour numbers it; false when Detour's 16-bit cells would wrap it.
bool cellOf(float v, float invCellSize, int& cell) {
  cell = static_cast<int>(std::floor(v * invCellSize));
  return cell >= -32768 && cell <= 32767;
}

// Detour's test for a neighbour: overlapping in height and within range across.
bool inReach(const float* pos, const float height, const float range,
             const NavCrowdStep::Placed& other, float& distSqr) {
  float diff[3];
  dtVsub(diff, pos, other.pos);
  if (std::fabs(diff[1]) >= (height + other.height) / 2.0f) return false;
  diff[1] = 0;
  distSqr = dtVlenSqr(diff);
  return !(distSqr > dtSqr(range));  // as Detour words it, NaN included
}

template <class Grid>
int getNeighbours(const float* pos, const float height, const float range, int self,
                  dtCrowdNeighbour* result, const int maxResult, const NavCrowdStep::Placed* placed,
                  Grid& grid) {
  int n = 0;
  unsigned short ids[kMaxNeighbourIds];
  const int nids = grid.queryItems(pos[0] - range, pos[2] - range, pos[0] + range, pos[2] + range,
                                   ids, kMaxNeighbourIds);
  for (int i = 0; i < nids; ++i) {
    if (ids[i] == self) continue;
    float distSqr;
    if (!inReach(pos, height, range, placed[ids[i]], distSqr)) continue;
    bool tie = false;
    n = addNeighbour(ids[i], distSqr, result, n, maxResult, tie);
  }
  return n;
}

}  // namespace

// Neighbours all at different distances come out the same whatever order they are inserted in.
// Otherwise the order is Detour's grid's: an agent is met at the first cell of the query it
// shares, rows in turn, and within a cell the agent entered last comes first.
int NavCrowdStep::pairNeighbours(int self, float height, float range, dtCrowdNeighbour* result) {
  const Placed& me = placed_[static_cast<size_t>(self)];
  const float* pos = me.pos;
  const auto cell = [this](float v) { return static_cast<int>(std::floor(v * invCellSize_)); };
  const int qx0 = cell(pos[0] - range), qy0 = cell(pos[2] - range);
  const int qx1 = cell(pos[0] + range), qy1 = cell(pos[2] + range);
  // Only agents whose first column lies within reach of the query's columns can share a cell.
  const auto first = std::lower_bound(columns_.begin(), columns_.end(), qx0 - widest_,
                                      [](const Column& c, int x) { return c.minX < x; });
  auto scan = [&](auto&& take) {
    for (auto c = first; c != columns_.end() && c->minX <= qx1; ++c) {
      const int j = c->idx;
      if (j == self) continue;
      const Placed& other = placed_[static_cast<size_t>(j)];
      const int y = std::max(qy0, other.minY), x = std::max(qx0, other.minX);
      if (y > std::min(qy1, other.maxY) || x > std::min(qx1, other.maxX)) continue;
      float distSqr;
      if (inReach(pos, height, range, other, distSqr)) take(j, distSqr, y, x);
    }
  };
  int nneis = 0;
  bool tie = false;
  scan([&](int j, float distSqr, int, int) {
    nneis = addNeighbour(j, distSqr, result, nneis, DT_CROWDAGENT_MAX_NEIGHBOURS, tie);
  });
  if (!tie) return nneis;
  struct Found {
    uint64_t key;
    int idx;
    float dist;
  } found[kPairAgents];
  int nfound = 0;
  scan([&](int j, float distSqr, int y, int x) {
    const uint64_t key = static_cast<uint64_t>(y + 32768) << 32 |
                         static_cast<uint64_t>(x + 32768) << 16 | static_cast<uint64_t>(0xFFFF - j);
    found[nfound++] = {key, j, distSqr};
  });
  std::sort(found, found + nfound, [](const Found& a, const Found& b) { return a.key < b.key; });
  nneis = 0;
  for (int k = 0; k < nfound; ++k)
    nneis =
        addNeighbour(found[k].idx, found[k].dist, result, nneis, DT_CROWDAGENT_MAX_NEIGHBOURS, tie);
  return nneis;
}

NavCrowdStep::NavCrowdStep() : avoidance_(dtAllocObstacleAvoidanceQuery()) {
  // The same room dtCrowd gives its own: six agents, eight wall segments.
  avoidance_->init(6, 8);
}

NavCrowdStep::~NavCrowdStep() {
  dtFreeObstacleAvoidanceQuery(avoidance_);
}

void NavCrowdStep::afterDetourUpdate(dtCrowd& crowd) {
  for (size_t i = 0; i < corners_.size(); ++i) {
    Corners& c = corners_[i];
    if (!c.valid) continue;
    const dtCrowdAgent* ag = crowd.getAgent(static_cast<int>(i));
    c.valid = ag && ag->active && std::memcmp(c.verts, ag->cornerVerts, sizeof(c.verts)) == 0 &&
              std::memcmp(c.cornerFlags, ag->cornerFlags, sizeof(c.cornerFlags)) == 0 &&
              std::memcmp(c.polys, ag->cornerPolys, sizeof(c.polys)) == 0;
  }
}

// Only agents walking on the mesh with a planned path or none, and no path check that would ask
// for a replan: everything else goes through Detour. On success the path timers have moved on.
bool NavCrowdStep::simpleFrame(dtCrowd& crowd, dtCrowdAgent* base, float dt) {
  auto* query = const_cast<dtNavMeshQuery*>(crowd.getNavMeshQuery());
  for (dtCrowdAgent* ag : agents_) {
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) continue;
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    if (ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
        ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
      return false;
    }
    const unsigned char type = ag->params.queryFilterType;
    const dtQueryFilter* filter = crowd.getFilter(type);
    Checked& known = checked_[static_cast<size_t>(ag - base)];
    if (known.filter != type) known = Checked{0, type, {}, 0};
    // The start of the path (its first polygon among them) must pass the filter.
    const dtPathCorridor& corridor = ag->corridor;
    const int ahead = dtMin(corridor.getPathCount(), kCheckLookahead);
    if (known.count != ahead || !std::equal(known.path, known.path + ahead, corridor.getPath())) {
      if (!query->isValidPolyRef(corridor.getFirstPoly(), filter) ||
          !ag->corridor.isValid(kCheckLookahead, query, filter)) {
        return false;
      }
      known.count = ahead;
      std::copy_n(corridor.getPath(), ahead, known.path);
    }
    if (ag->targetState == DT_CROWDAGENT_TARGET_NONE) continue;
    if (!ag->targetRef) return false;
    if (known.target != ag->targetRef) {
      if (!query->isValidPolyRef(ag->targetRef, filter)) return false;
      known.target = ag->targetRef;
    }
    const float replanTime = ag->targetReplanTime + dt;
    if (replanTime > kTargetReplanDelay && corridor.getPathCount() < kCheckLookahead &&
        corridor.getLastPoly() != ag->targetRef) {
      return false;
    }
  }
  for (dtCrowdAgent* ag : agents_)
    if (ag->state == DT_CROWDAGENT_STATE_WALKING) ag->targetReplanTime += dt;
  return true;
}

bool NavCrowdStep::wallsValid(dtCrowd& crowd, dtCrowdAgent& ag, int index) {
  Walls& known = walls_[static_cast<size_t>(index)];
  const unsigned char type = ag.params.queryFilterType;
  if (known.valid && known.filter == type &&
      std::memcmp(known.bytes, &ag.boundary, sizeof(known.bytes)) == 0) {
    return true;
  }
  auto* query = const_cast<dtNavMeshQuery*>(crowd.getNavMeshQuery());
  known.valid = ag.boundary.isValid(query, crowd.getFilter(type));
  if (known.valid) {
    known.filter = type;
    std::memcpy(known.bytes, &ag.boundary, sizeof(known.bytes));
  }
  return known.valid;
}

void NavCrowdStep::findCorners(dtCrowd& crowd, dtCrowdAgent& ag, int index) {
  auto* query = const_cast<dtNavMeshQuery*>(crowd.getNavMeshQuery());
  const dtQueryFilter* filter = crowd.getFilter(ag.params.queryFilterType);
  dtPathCorridor& corridor = ag.corridor;
  Corners& memo = corners_[static_cast<size_t>(index)];
  const unsigned char optimize = ag.params.updateFlags & DT_CROWD_OPTIMIZE_VIS;
  if (memo.valid && sameBits(memo.pos, corridor.getPos()) &&
      sameBits(memo.target, corridor.getTarget()) &&
      std::memcmp(&memo.range, &ag.params.pathOptimizationRange, sizeof(float)) == 0 &&
      memo.flags == optimize && memo.filter == ag.params.queryFilterType &&
      samePath(memo.path, corridor)) {
    ag.ncorners = memo.ncorners;
    std::copy_n(memo.verts, DT_CROWDAGENT_MAX_CORNERS * 3, ag.cornerVerts);
    std::copy_n(memo.cornerFlags, DT_CROWDAGENT_MAX_CORNERS, ag.cornerFlags);
    std::copy_n(memo.polys, DT_CROWDAGENT_MAX_CORNERS, ag.cornerPolys);
    ++counts_->cornersReused;
    return;
  }
  ++counts_->cornersFound;
  ag.ncorners =
      straight_.corners(*query, corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                        corridor.getPathCount(), ag.cornerVerts, ag.cornerFlags, ag.cornerPolys,
                        DT_CROWDAGENT_MAX_CORNERS, ends_[static_cast<size_t>(index)]);
  keepPath(memo.path, corridor);
  bool unchanged = true;
  // A path of one polygon has no start to cut short: Detour's shortcut keeps it as it is.
  if (optimize && ag.ncorners > 0 && corridor.getPathCount() > 1) {
    const float* target = &ag.cornerVerts[dtMin(1, ag.ncorners - 1) * 3];
    corridor.optimizePathVisibility(target, ag.params.pathOptimizationRange, query, filter);
    unchanged = samePath(memo.path, corridor);
  }
  // Remembered only when the pass left the path as it found it: then the same path and place
  // give the same corners, and the shortcut again changes nothing.
  memo.valid = unchanged;
  if (!unchanged) return;
  std::memcpy(memo.pos, corridor.getPos(), sizeof(memo.pos));
  std::memcpy(memo.target, corridor.getTarget(), sizeof(memo.target));
  memo.range = ag.params.pathOptimizationRange;
  memo.flags = optimize;
  memo.filter = ag.params.queryFilterType;
  memo.ncorners = ag.ncorners;
  std::copy_n(ag.cornerVerts, DT_CROWDAGENT_MAX_CORNERS * 3, memo.verts);
  std::copy_n(ag.cornerFlags, DT_CROWDAGENT_MAX_CORNERS, memo.cornerFlags);
  std::copy_n(ag.cornerPolys, DT_CROWDAGENT_MAX_CORNERS, memo.polys);
}

void NavCrowdStep::movePosition(dtCrowd& crowd, dtCrowdAgent& ag, int index) {
  auto* query = const_cast<dtNavMeshQuery*>(crowd.getNavMeshQuery());
  dtPathCorridor& corridor = ag.corridor;
  Move& memo = moves_[static_cast<size_t>(index)];
  const bool standing = sameBits(ag.npos, corridor.getPos());
  if (standing && memo.valid && sameBits(memo.pos, ag.npos) &&
      memo.filter == ag.params.queryFilterType && samePath(memo.path, corridor)) {
    ++counts_->movesSkipped;  // the move would give back this very place and path
    return;
  }
  ++counts_->movesMade;
  if (standing) keepPath(scratch_, corridor);
  corridor.movePosition(ag.npos, query, crowd.getFilter(ag.params.queryFilterType));
  memo.valid = standing && sameBits(ag.npos, corridor.getPos()) && samePath(scratch_, corridor);
  if (memo.valid) {
    std::memcpy(memo.pos, ag.npos, sizeof(memo.pos));
    memo.filter = ag.params.queryFilterType;
    memo.path.swap(scratch_);
  }
  dtVcopy(ag.npos, corridor.getPos());
}

bool NavCrowdStep::update(dtCrowd& crowd, int end, float dt, NavCrowd::StepCounts& counts) {
  counts_ = &counts;
  gatherAgents(crowd, end);
  if (!simpleFrame(crowd, base_, dt)) return false;
  // Move requests: none waits to be found, but the queue's older answers age as they would.
  const_cast<dtPathQueue*>(crowd.getPathQueue())->update(kMaxItersPerUpdate);
  optimizeTopology(crowd, dt);
  placeAgents(crowd);
  findWallsAndNeighbours(crowd);
  for (dtCrowdAgent* ag : agents_) {
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || !hasTarget(*ag)) continue;
    findCorners(crowd, *ag, indexOf(ag));
  }
  // Off-mesh links: the frame would have been refused had the mesh any (see NavCrowd).
  steer();
  planVelocities(crowd);
  for (dtCrowdAgent* ag : agents_)
    if (ag->state == DT_CROWDAGENT_STATE_WALKING) integrate(ag, dt);
  resolveCollisions();
  for (dtCrowdAgent* ag : agents_) {
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
    movePosition(crowd, *ag, indexOf(ag));
    // Without a path the corridor keeps just the polygon it stands on.
    if (!hasTarget(*ag)) ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
  }
  return true;
}

void NavCrowdStep::gatherAgents(dtCrowd& crowd, int end) {
  const int capacity = crowd.getAgentCount();
  base_ = crowd.getEditableAgent(0);
  agents_.clear();
  for (int i = 0; i < std::min(end, capacity); ++i)
    if (base_[i].active) agents_.push_back(&base_[i]);
  if (corners_.size() < static_cast<size_t>(capacity)) {
    corners_.resize(static_cast<size_t>(capacity));
    moves_.resize(static_cast<size_t>(capacity));
    checked_.resize(static_cast<size_t>(capacity));
    walls_.resize(static_cast<size_t>(capacity));
    neighbours_.resize(static_cast<size_t>(capacity));
    ends_.resize(static_cast<size_t>(capacity));
  }
}

// Path topology: the one agent waiting longest past the threshold.
void NavCrowdStep::optimizeTopology(dtCrowd& crowd, float dt) {
  auto* query = const_cast<dtNavMeshQuery*>(crowd.getNavMeshQuery());
  dtCrowdAgent* longest = nullptr;
  for (dtCrowdAgent* ag : agents_) {
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || !hasTarget(*ag)) continue;
    if ((ag->params.updateFlags & DT_CROWD_OPTIMIZE_TOPO) == 0) continue;
    ag->topologyOptTime += dt;
    if (ag->topologyOptTime >= kOptTimeThreshold &&
        (!longest || ag->topologyOptTime > longest->topologyOptTime)) {
      longest = ag;
    }
  }
  if (longest) {
    longest->corridor.optimizePathTopology(query, crowd.getFilter(longest->params.queryFilterType));
    longest->topologyOptTime = 0;
  }
}

// Filled as Detour fills the crowd's own grid.
void NavCrowdStep::placeAgents(dtCrowd& crowd) {
  const int capacity = crowd.getAgentCount();
  const int n = static_cast<int>(agents_.size());
  auto* detourGrid = const_cast<dtProximityGrid*>(crowd.getGrid());
  invCellSize_ = 1.0f / detourGrid->getCellSize();
  placed_.resize(static_cast<size_t>(n));
  bool pairs = ownSearch_ && n <= kPairAgents;
  for (int i = 0; i < n; ++i) {
    const dtCrowdAgent* ag = agents_[static_cast<size_t>(i)];
    const float* p = ag->npos;
    const float r = ag->params.radius;
    Placed& at = placed_[static_cast<size_t>(i)];
    dtVcopy(at.pos, p);
    at.height = ag->params.height;
    if (pairs) {
      pairs = cellOf(p[0] - r, invCellSize_, at.minX) && cellOf(p[2] - r, invCellSize_, at.minY) &&
              cellOf(p[0] + r, invCellSize_, at.maxX) && cellOf(p[2] + r, invCellSize_, at.maxY);
    }
  }
  if (pairs) {
    columns_.resize(static_cast<size_t>(n));
    widest_ = 0;
    for (int i = 0; i < n; ++i) {
      const Placed& at = placed_[static_cast<size_t>(i)];
      columns_[static_cast<size_t>(i)] = {at.minX, i};
      widest_ = std::max(widest_, at.maxX - at.minX);
    }
    std::sort(columns_.begin(), columns_.end(),
              [](const Column& a, const Column& b) { return a.minX < b.minX; });
  }
  search_ = pairs                            ? Search::Pairs
            : ownSearch_ && n >= kGridAgents ? Search::OwnGrid
                                             : Search::DetourGrid;
  // The grid is filled for the searches alone.
  if (!markStanding()) return;
  const bool ownGrid = search_ == Search::OwnGrid;
  if (ownGrid)
    grid_.clear(detourGrid->getCellSize(), capacity * 4);
  else if (!pairs)
    detourGrid->clear();
  for (int i = 0; i < n && !pairs; ++i) {
    const float* p = agents_[static_cast<size_t>(i)]->npos;
    const float r = agents_[static_cast<size_t>(i)]->params.radius;
    const auto id = static_cast<unsigned short>(i);
    if (ownGrid)
      grid_.addItem(id, p[0] - r, p[2] - r, p[0] + r, p[2] + r);
    else
      detourGrid->addItem(id, p[0] - r, p[2] - r, p[0] + r, p[2] + r);
  }
  if (ownGrid) grid_.finish();
}

// Walls near each agent and the agents to keep clear of.
void NavCrowdStep::findWallsAndNeighbours(dtCrowd& crowd) {
  auto* query = const_cast<dtNavMeshQuery*>(crowd.getNavMeshQuery());
  auto* detourGrid = const_cast<dtProximityGrid*>(crowd.getGrid());
  const int n = static_cast<int>(agents_.size());
  for (int i = 0; i < n; ++i) {
    dtCrowdAgent* ag = agents_[static_cast<size_t>(i)];
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
    const dtQueryFilter* filter = crowd.getFilter(ag->params.queryFilterType);
    const float updateThr = ag->params.collisionQueryRange * 0.25f;
    if (dtVdist2DSqr(ag->npos, ag->boundary.getCenter()) > dtSqr(updateThr) ||
        !wallsValid(crowd, *ag, indexOf(ag))) {
      ag->boundary.update(ag->corridor.getFirstPoly(), ag->npos, ag->params.collisionQueryRange,
                          query, filter);
    }
    const float height = ag->params.height, range = ag->params.collisionQueryRange;
    const int most = DT_CROWDAGENT_MAX_NEIGHBOURS;
    Neighbours& kept = neighbours_[static_cast<size_t>(indexOf(ag))];
    if (kept.standing) {
      ag->nneis = kept.nneis;
      std::copy_n(kept.neis, kept.nneis, ag->neis);
      ++counts_->neighboursKept;
      continue;
    }
    ++counts_->neighboursFound;
    if (!kept.valid) kept_.push_back(indexOf(ag));
    if (search_ == Search::Pairs)
      ag->nneis = pairNeighbours(i, height, range, ag->neis);
    else if (search_ == Search::OwnGrid)
      ag->nneis = getNeighbours(ag->npos, height, range, i, ag->neis, most, placed_.data(), grid_);
    else
      ag->nneis =
          getNeighbours(ag->npos, height, range, i, ag->neis, most, placed_.data(), *detourGrid);
    for (int j = 0; j < ag->nneis; j++)
      ag->neis[j].idx = indexOf(agents_[static_cast<size_t>(ag->neis[j].idx)]);
    kept.valid = true;
    dtVcopy(kept.pos, ag->npos);
    kept.height = height;
    kept.radius = ag->params.radius;
    kept.range = range;
    kept.nneis = ag->nneis;
    std::copy_n(ag->neis, ag->nneis, kept.neis);
  }
}

// An agent's search reads the agents whose boxes share a grid cell with its query box: one that
// stands as it stood, with no change in that box widened by a grid cell, finds what it found.
bool NavCrowdStep::markStanding() {
  const float cell = 1.0f / invCellSize_;
  float lo[2] = {0.f, 0.f}, hi[2] = {0.f, 0.f};
  bool first = true;
  auto extend = [&](const float* p, float reach) {
    for (int a = 0; a < 2; ++a) {
      const float v = p[a * 2];
      lo[a] = first ? v - reach : std::min(lo[a], v - reach);
      hi[a] = first ? v + reach : std::max(hi[a], v + reach);
    }
    first = false;
  };
  auto entry = [this](const dtCrowdAgent* ag) -> Neighbours& {
    return neighbours_[static_cast<size_t>(indexOf(ag))];
  };
  // `present` holds only while this runs; `standing` is read by this update's agents alone.
  struct Unmark {
    NavCrowdStep& step;
    ~Unmark() {
      for (const dtCrowdAgent* ag : step.agents_)
        step.neighbours_[static_cast<size_t>(step.indexOf(ag))].present = false;
    }
  } unmark{*this};
  float widest = 0.f;
  for (const dtCrowdAgent* ag : agents_) {
    Neighbours& k = entry(ag);
    k.present = true;
    k.standing = false;
    widest = std::max(widest, ag->params.collisionQueryRange + cell);
    extend(ag->npos, ag->params.collisionQueryRange + cell);
    if (k.valid) extend(k.pos, k.radius);
  }
  for (int i : kept_) {
    const Neighbours& k = neighbours_[static_cast<size_t>(i)];
    if (k.valid && !k.present) extend(k.pos, k.radius);
  }
  if (first) return false;
  auto keepValid = [this] {
    std::erase_if(kept_, [this](int i) { return !neighbours_[static_cast<size_t>(i)].valid; });
  };
  // Cells a quarter as wide as a search: it reads about 9 x 9 of them.
  changedCell_ = std::max(widest / 4.f, cell);
  changedX0_ = static_cast<int>(std::floor(lo[0] / changedCell_));
  changedY0_ = static_cast<int>(std::floor(lo[1] / changedCell_));
  changedW_ = static_cast<int>(std::floor(hi[0] / changedCell_)) - changedX0_ + 1;
  changedH_ = static_cast<int>(std::floor(hi[1] / changedCell_)) - changedY0_ + 1;
  const double cells = static_cast<double>(changedW_) * changedH_;
  if (!(cells <= 1 << 20)) {  // a crowd spread too wide to map: everybody searches
    for (int i : kept_) {
      Neighbours& k = neighbours_[static_cast<size_t>(i)];
      k.valid = k.valid && k.present;
    }
    keepValid();
    return true;
  }
  changedBoxes_.clear();
  changedMapped_ = false;
  for (int i : kept_) {
    Neighbours& k = neighbours_[static_cast<size_t>(i)];
    if (!k.valid || k.present) continue;
    markChanged(k.pos, k.radius);  // gone
    k.valid = false;
  }
  for (const dtCrowdAgent* ag : agents_) {
    Neighbours& k = entry(ag);
    const dtCrowdAgentParams& p = ag->params;
    const bool same = k.valid && sameBits(k.pos, ag->npos) && k.height == p.height &&
                      k.radius == p.radius && k.range == p.collisionQueryRange;
    if (same) continue;
    if (k.valid) markChanged(k.pos, k.radius);
    markChanged(ag->npos, p.radius);
    k.valid = false;
  }
  keepValid();
  if (changedBoxes_.size() > kBoxesBeforeMap) mapChanges();
  bool searches = false;
  for (const dtCrowdAgent* ag : agents_) {
    Neighbours& k = entry(ag);
    k.standing = k.valid && !touchesChange(ag->npos, ag->params.collisionQueryRange + cell);
    searches |= !k.standing && ag->state == DT_CROWDAGENT_STATE_WALKING;
  }
  return searches;
}

NavCrowdStep::CellBox NavCrowdStep::cellBox(const float* pos, float reach) const {
  const auto cell = [this](float v, int origin) {
    return static_cast<int>(std::floor(v / changedCell_)) - origin;
  };
  return {std::max(cell(pos[0] - reach, changedX0_), 0),
          std::min(cell(pos[0] + reach, changedX0_), changedW_ - 1),
          std::max(cell(pos[2] - reach, changedY0_), 0),
          std::min(cell(pos[2] + reach, changedY0_), changedH_ - 1)};
}

void NavCrowdStep::markChanged(const float* pos, float radius) {
  const CellBox b = cellBox(pos, radius);
  if (b.x0 <= b.x1 && b.y0 <= b.y1) changedBoxes_.push_back(b);
}

void NavCrowdStep::mapChanges() {
  changed_.assign(static_cast<size_t>(changedW_) * static_cast<size_t>(changedH_), 0);
  for (const CellBox& b : changedBoxes_)
    for (int y = b.y0; y <= b.y1; ++y)
      std::fill_n(changed_.begin() + y * changedW_ + b.x0, b.x1 - b.x0 + 1, 1);
  changedMapped_ = true;
}

bool NavCrowdStep::touchesChange(const float* pos, float reach) const {
  const CellBox q = cellBox(pos, reach);
  if (q.x0 > q.x1 || q.y0 > q.y1) return false;
  if (!changedMapped_) {
    return std::any_of(changedBoxes_.begin(), changedBoxes_.end(), [&](const CellBox& b) {
      return b.x0 <= q.x1 && q.x0 <= b.x1 && b.y0 <= q.y1 && q.y0 <= b.y1;
    });
  }
  for (int y = q.y0; y <= q.y1; ++y)
    for (int x = q.x0; x <= q.x1; ++x)
      if (changed_[static_cast<size_t>(y * changedW_ + x)]) return true;
  return false;
}

void NavCrowdStep::steer() {
  for (dtCrowdAgent* ag : agents_) {
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
    if (ag->targetState == DT_CROWDAGENT_TARGET_NONE) continue;
    float dvel[3] = {0, 0, 0};
    if (ag->params.updateFlags & DT_CROWD_ANTICIPATE_TURNS)
      smoothSteerDirection(ag, dvel);
    else
      straightSteerDirection(ag, dvel);
    const float slowDownRadius = ag->params.radius * 2;
    const float speedScale = distanceToGoal(ag, slowDownRadius) / slowDownRadius;
    ag->desiredSpeed = ag->params.maxSpeed;
    dtVscale(dvel, dvel, ag->desiredSpeed * speedScale);

    if (ag->params.updateFlags & DT_CROWD_SEPARATION) {
      const float separationDist = ag->params.collisionQueryRange;
      const float invSeparationDist = 1.0f / separationDist;
      const float separationWeight = ag->params.separationWeight;
      float w = 0;
      float disp[3] = {0, 0, 0};
      for (int j = 0; j < ag->nneis; ++j) {
        const dtCrowdAgent* nei = &base_[ag->neis[j].idx];
        float diff[3];
        dtVsub(diff, ag->npos, nei->npos);
        diff[1] = 0;
        const float distSqr = dtVlenSqr(diff);
        if (distSqr < 0.00001f) continue;
        if (distSqr > dtSqr(separationDist)) continue;
        const float dist = std::sqrt(distSqr);
        const float weight = separationWeight * (1.0f - dtSqr(dist * invSeparationDist));
        dtVmad(disp, disp, diff, weight / dist);
        w += 1.0f;
      }
      if (w > 0.0001f) {
        dtVmad(dvel, dvel, disp, 1.0f / w);
        const float speedSqr = dtVlenSqr(dvel);
        const float desiredSqr = dtSqr(ag->desiredSpeed);
        if (speedSqr > desiredSqr) dtVscale(dvel, dvel, desiredSqr / speedSqr);
      }
    }
    dtVcopy(ag->dvel, dvel);
  }
}

void NavCrowdStep::planVelocities(dtCrowd& crowd) {
  for (dtCrowdAgent* ag : agents_) {
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
    if (ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) {
      avoidance_->reset();
      for (int j = 0; j < ag->nneis; ++j) {
        const dtCrowdAgent* nei = &base_[ag->neis[j].idx];
        avoidance_->addCircle(nei->npos, nei->params.radius, nei->vel, nei->dvel);
      }
      for (int j = 0; j < ag->boundary.getSegmentCount(); ++j) {
        const float* s = ag->boundary.getSegment(j);
        if (dtTriArea2D(ag->npos, s, s + 3) < 0.0f) continue;
        avoidance_->addSegment(s, s + 3);
      }
      const dtObstacleAvoidanceParams* params =
          crowd.getObstacleAvoidanceParams(ag->params.obstacleAvoidanceType);
      avoidance_->sampleVelocityAdaptive(ag->npos, ag->params.radius, ag->desiredSpeed, ag->vel,
                                         ag->dvel, ag->nvel, params, nullptr);
    } else {
      dtVcopy(ag->nvel, ag->dvel);
    }
  }
}

// A pass in which no agent touches another moves none (adding zero only turns a -0 into +0, which
// changes no distance), so every pass after it would find the same: none.
void NavCrowdStep::resolveCollisions() {
  for (int iter = 0; iter < 4; ++iter) {
    bool touching = false;
    for (dtCrowdAgent* ag : agents_) {
      const int idx0 = indexOf(ag);
      if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
      dtVset(ag->disp, 0, 0, 0);
      float w = 0;
      for (int j = 0; j < ag->nneis; ++j) {
        const dtCrowdAgent* nei = &base_[ag->neis[j].idx];
        const int idx1 = indexOf(nei);
        float diff[3];
        dtVsub(diff, ag->npos, nei->npos);
        diff[1] = 0;
        float dist = dtVlenSqr(diff);
        if (dist > dtSqr(ag->params.radius + nei->params.radius)) continue;
        dist = std::sqrt(dist);
        float pen = (ag->params.radius + nei->params.radius) - dist;
        if (dist < 0.0001f) {
          if (idx0 > idx1)
            dtVset(diff, -ag->dvel[2], 0, ag->dvel[0]);
          else
            dtVset(diff, ag->dvel[2], 0, -ag->dvel[0]);
          pen = 0.01f;
        } else {
          pen = (1.0f / dist) * (pen * 0.5f) * kCollisionResolveFactor;
        }
        dtVmad(ag->disp, ag->disp, diff, pen);
        w += 1.0f;
        touching = true;
      }
      if (w > 0.0001f) {
        const float iw = 1.0f / w;
        dtVscale(ag->disp, ag->disp, iw);
      }
    }
    for (dtCrowdAgent* ag : agents_)
      if (ag->state == DT_CROWDAGENT_STATE_WALKING) dtVadd(ag->npos, ag->npos, ag->disp);
    if (!touching) break;
  }
}

}  // namespace engine
