// The crowd steps its agents itself most frames, leaving out corners, moves and neighbour searches
// it knows cannot have changed. Pinned here to Detour's own update: the same seeded crowd run both
// ways must agree in every bit of every agent's state, every frame, and in how much path is left.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/core/shortcuts.h"
#include "engine/nav/nav_crowd.h"

#include <DetourPathCorridor.h>

#include "engine/nav/internal/nav_mesh_detour.h"
#include "engine/nav/internal/shortcuts/nav_straight_path.h"

namespace engine {
namespace {

constexpr float kDt = 1.f / 60.f;

// A floor with two walls to walk round and an island no path reaches (partial paths, replans).
std::shared_ptr<const NavMesh> arena() {
  NavGeometry g;
  appendBox(g, {0.f, -0.1f, 0.f}, {20.f, 0.1f, 20.f});
  appendBox(g, {-4.f, 1.f, 2.f}, {0.3f, 1.f, 8.f});
  appendBox(g, {6.f, 1.f, -5.f}, {6.f, 1.f, 0.3f});
  appendBox(g, {26.f, -0.1f, 0.f}, {3.f, 0.1f, 3.f});
  return NavMesh::bake(g, {}, "");
}

// Drives two crowds with the same seeded script: agents walking in, piling up round a point and
// standing there stopped while others push through them, resuming, arriving, chasing a moving
// target, being warped, slowed, removed and added (the crowd grows past its first room). A square
// of agents stands a metre apart, so that neighbours lie exactly as far off as each other and
// more of them than an agent keeps: the order they are found in decides which it keeps.
class Twins {
 public:
  Twins(uint32_t seed, int walkers)
      : mesh_(arena()), step_(mesh_, 128), detour_(mesh_, 128), rng_(seed) {
    detour_.setDetourUpdate(true);
    for (int x = 0; x < 3; ++x)
      for (int z = 0; z < 3; ++z)
        addStanding(Vec3(-15.f + static_cast<float>(x), 0.f, -15.f + static_cast<float>(z)));
    for (int i = 0; i < walkers; ++i)
      add();
  }

  void addStanding(Vec3 at) {
    const AgentId a = step_.addAgent(at, {}), b = detour_.addAgent(at, {});
    ASSERT_EQ(a, b);
    square_.push_back(a);
  }

  void add() {
    const Vec3 at(pick(-18.f, 18.f), 0.f, pick(-18.f, 18.f));
    const AgentId a = step_.addAgent(at, {}), b = detour_.addAgent(at, {});
    ASSERT_EQ(a, b);
    ids_.push_back(a);
    both(a, [&](NavCrowd& c, AgentId id) { c.setDestination(id, gathering_); });
  }

  // One frame of script, then one update of each crowd.
  void frame(int f) {
    gathering_ = Vec3(4.f * std::sin(static_cast<float>(f) * 0.002f), 0.f, 2.f);
    chase_ = Vec3(12.f * std::cos(static_cast<float>(f) * 0.01f), 0.f,
                  12.f * std::sin(static_cast<float>(f) * 0.01f));
    for (size_t i = 0; i < ids_.size(); ++i) {
      const AgentId id = ids_[i];
      if (!step_.contains(id)) continue;
      const Vec3 p = step_.position(id);
      // Soldiers' way: near the point they stop and stand; now and then one walks off.
      if (!step_.isStopped(id) && glm::length(p - gathering_) < 3.f && i % 5 != 0)
        both(id, [](NavCrowd& c, AgentId a) { c.stop(a); });
      if (i % 7 == 3) both(id, [&](NavCrowd& c, AgentId a) { c.setDestination(a, chase_); });
      const float roll = pick(0.f, 1.f);
      if (roll < 0.002f) {
        const Vec3 to(pick(-19.f, 19.f), 0.f, pick(-19.f, 19.f));
        both(id, [&](NavCrowd& c, AgentId a) {
          c.resume(a);
          c.setDestination(a, to);
        });
      } else if (roll < 0.0025f) {
        both(id, [&](NavCrowd& c, AgentId a) { c.setDestination(a, Vec3(26.f, 0.f, 0.f)); });
      } else if (roll < 0.003f) {
        both(id, [&](NavCrowd& c, AgentId a) { c.resume(a); });
      } else if (roll < 0.0033f) {
        const Vec3 to(pick(-15.f, 15.f), 0.f, pick(-15.f, 15.f));
        both(id, [&](NavCrowd& c, AgentId a) { c.warp(a, to); });
      } else if (roll < 0.0036f) {
        const float speed = pick(0.f, 5.f);
        both(id, [&](NavCrowd& c, AgentId a) { c.setSpeed(a, speed); });
      } else if (roll < 0.0038f) {
        both(id, [&](NavCrowd& c, AgentId a) { c.setVelocity(a, Vec3(1.f, 0.f, 0.5f)); });
      } else if (roll < 0.0039f) {
        both(id, [](NavCrowd& c, AgentId a) { c.removeAgent(a); });
      }
    }
    if (f % 40 == 0 && ids_.size() < 110) add();
    step_.update(kDt);
    detour_.update(kDt);
  }

  // Every agent, every bit, and what the game reads of it.
  void expectSame(int f) {
    std::vector<AgentId> all = square_;
    all.insert(all.end(), ids_.begin(), ids_.end());
    for (size_t i = 0; i < all.size(); ++i) {
      const AgentId id = all[i];
      ASSERT_EQ(step_.contains(id), detour_.contains(id));
      ASSERT_EQ(step_.agentState(id), detour_.agentState(id)) << "agent " << i << " frame " << f;
      ASSERT_EQ(step_.hasArrived(id), detour_.hasArrived(id));
      const float r1 = step_.remainingDistance(id), r2 = detour_.remainingDistance(id);
      ASSERT_EQ(std::memcmp(&r1, &r2, sizeof(r1)), 0);
      // Asked whether that much path is left, the crowd answers as the full walk would, also
      // within a hair of it and where the straight line settles it.
      for (const float d : {0.5f, 7.f, 15.f, r2, std::nextafter(r2, 0.f),
                            std::nextafter(r2, INFINITY), r2 / 1.0009f, r2 / 1.0011f, r2 / 2.f}) {
        ASSERT_EQ(step_.remainingAtLeast(id, d), r2 >= d)
            << "agent " << i << " frame " << f << " d " << d;
      }
    }
  }

  NavCrowd& stepped() { return step_; }

 private:
  template <class F>
  void both(AgentId id, F&& f) {
    f(step_, id);
    f(detour_, id);
  }
  float pick(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

  std::shared_ptr<const NavMesh> mesh_;
  NavCrowd step_, detour_;
  std::mt19937 rng_;
  std::vector<AgentId> square_, ids_;
  Vec3 gathering_{0.f}, chase_{0.f};
};

TEST(NavCrowdStep, AgentsComeOutAsFromDetoursOwnUpdate) {
  // From a crowd small enough for every pair to be matched, and from bigger ones.
  const struct {
    uint32_t seed;
    int walkers;
  } runs[] = {{1u, 24}, {7u, 24}, {12345u, 24}, {3u, 8}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.seed);
    Twins twins(run.seed, run.walkers);
    for (int f = 0; f < 1500; ++f) {
      twins.frame(f);
      twins.expectSame(f);
      if (HasFatalFailure()) return;
    }
    // The fast path ran, and left work out (unless switched off).
    const NavCrowd& c = twins.stepped();
    if (!shortcutOn(Shortcut::CrowdStep)) continue;
    EXPECT_GT(c.stepCounts().steppedFrames, 1000);
    EXPECT_GT(c.stepCounts().cornersReused, 1000);
    EXPECT_GT(c.stepCounts().movesSkipped, 1000);
  }
}

// A crowd standing in rows 1.2 m apart keeps its neighbours while a walker crosses it, is slowed
// and one of it goes: every agent the walker comes near (or that stood by the one gone) searches
// again, the rest keep what they found, and all agree with Detour's update bit for bit.
TEST(NavCrowdStep, StandingAgentsKeepTheirNeighboursUntilSomethingNearChanges) {
  const auto mesh = arena();
  NavCrowd step(mesh, 128), detour(mesh, 128);
  detour.setDetourUpdate(true);
  std::vector<AgentId> all;
  for (int x = 0; x < 10; ++x)
    for (int z = 0; z < 6; ++z) {
      const Vec3 at(-16.f + 1.2f * static_cast<float>(x), 0.f, 8.f + 1.2f * static_cast<float>(z));
      const AgentId a = step.addAgent(at, {}), b = detour.addAgent(at, {});
      ASSERT_EQ(a, b);
      all.push_back(a);
    }
  const Vec3 from(-18.f, 0.f, 11.f), to(18.f, 0.f, 11.f);
  const AgentId walker = step.addAgent(from, {});
  ASSERT_EQ(detour.addAgent(from, {}), walker);
  all.push_back(walker);
  for (int f = 0; f < 900; ++f) {
    if (f == 60) {
      step.setDestination(walker, to);
      detour.setDestination(walker, to);
    }
    if (f == 400) {
      step.setSpeed(walker, 1.f);
      detour.setSpeed(walker, 1.f);
    }
    if (f == 700) {
      step.removeAgent(all[5]);
      detour.removeAgent(all[5]);
    }
    step.update(kDt);
    detour.update(kDt);
    for (AgentId id : all)
      ASSERT_EQ(step.agentState(id), detour.agentState(id)) << "frame " << f;
  }
  if (!shortcutOn(Shortcut::CrowdStep)) return;
  EXPECT_GT(step.stepCounts().neighboursKept, 5000);
  EXPECT_GT(step.stepCounts().neighboursFound, 900) << "those near the walker search";
}

// The crowd step leaves out Detour's visibility shortcut for a path of one polygon, which Detour
// keeps as it is whatever the ray finds.
TEST(NavCrowdStep, OnePolygonPathsHaveNoShortcut) {
  const auto mesh = arena();
  const dtNavMesh* nav = mesh->detour().mesh;
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  ASSERT_TRUE(dtStatusSucceed(query->init(nav, 512)));
  const dtQueryFilter filter;
  dtPathCorridor corridor;
  ASSERT_TRUE(corridor.init(256));
  std::mt19937 rng(6);
  std::uniform_real_distribution<float> where(-19.f, 19.f);
  const float extents[3] = {2.f, 4.f, 2.f};
  int shortcutsTried = 0;
  for (int c = 0; c < 2000; ++c) {
    const float want[3] = {where(rng), 0.f, where(rng)};
    dtPolyRef ref = 0;
    float at[3];
    query->findNearestPoly(want, extents, &filter, &ref, at);
    if (!ref) continue;
    // Towards anywhere: through walls, across other polygons, or within its own.
    const float next[3] = {where(rng), 0.f, where(rng)};
    corridor.reset(ref, at);
    corridor.setCorridor(next, &ref, 1);
    corridor.optimizePathVisibility(next, 15.f, query, &filter);
    ASSERT_EQ(corridor.getPathCount(), 1) << "case " << c;
    ASSERT_EQ(corridor.getFirstPoly(), ref) << "case " << c;
    ++shortcutsTried;
  }
  dtFreeNavMeshQuery(query);
  EXPECT_GT(shortcutsTried, 1000);
}

// The crowd step's straight paths and corners come out as Detour's, bit for bit: whole paths and
// paths cut short by a polygon that is not there, a few corners asked for or many, from starts on
// and off the first polygon, the end's clamp remembered from the question before.
TEST(NavCrowdStep, StraightPathsComeOutAsDetours) {
  const auto mesh = arena();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  ASSERT_TRUE(dtStatusSucceed(query->init(mesh->detour().mesh, 2048)));
  const dtQueryFilter filter;
  dtPathCorridor corridor;
  ASSERT_TRUE(corridor.init(256));
  NavStraightPath ours;
  NavStraightPath::EndClamp end;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> where(-19.f, 19.f), jitter(-0.6f, 0.6f);
  const float extents[3] = {2.f, 4.f, 2.f};
  struct Out {
    float verts[256 * 3];
    unsigned char flags[256];
    dtPolyRef refs[256];
  };
  auto fresh = [](Out& o) {
    std::memset(&o, 0x5a, sizeof(o));  // what is not written stays alike on both sides
  };
  auto expectSame = [](const Out& a, const Out& b, const char* what, int c) {
    ASSERT_EQ(std::memcmp(&a, &b, sizeof(a)), 0) << what << " case " << c;
  };
  Out detour, mine;
  int paths = 0, partial = 0, corners = 0;
  for (int c = 0; c < 600; ++c) {
    const float want[3] = {where(rng), 0.f, where(rng)};
    const float goal[3] = {where(rng), 0.f, c % 3 ? 0.f : 0.7f};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], onMesh[3];
    query->findNearestPoly(want, extents, &filter, &startRef, start);
    query->findNearestPoly(goal, extents, &filter, &endRef, onMesh);
    if (!startRef || !endRef) continue;
    dtPolyRef path[256];
    int n = 0;
    query->findPath(startRef, endRef, start, onMesh, &filter, path, &n, 256);
    if (n == 0) continue;
    if (c % 5 == 0 && n > 2) path[n / 2] = 0;  // a polygon that is not there
    ++paths;
    for (const int most : {1, 2, 3, 4, 6, 256}) {
      for (int rep = 0; rep < 2; ++rep) {
        const float from[3] = {start[0] + (rep ? jitter(rng) : 0.f), start[1],
                               start[2] + (rep ? jitter(rng) : 0.f)};
        fresh(detour);
        fresh(mine);
        int n1 = -1, n2 = -2;
        const dtStatus s1 = query->findStraightPath(from, goal, path, n, detour.verts, detour.flags,
                                                    detour.refs, &n1, most);
        const dtStatus s2 = ours.straightPath(*query, from, goal, path, n, mine.verts, mine.flags,
                                              mine.refs, &n2, most, end);
        ASSERT_EQ(s1, s2) << "case " << c;
        ASSERT_EQ(n1, n2) << "case " << c;
        expectSame(detour, mine, "straight path", c);
        partial += (s1 & DT_PARTIAL_RESULT) != 0;
      }
    }
    if (path[n / 2] == 0) continue;
    corridor.reset(startRef, start);
    corridor.setCorridor(onMesh, path, n);
    for (const int most : {1, 4}) {
      fresh(detour);
      fresh(mine);
      const int n1 =
          corridor.findCorners(detour.verts, detour.flags, detour.refs, most, query, &filter);
      const int n2 =
          ours.corners(*query, corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                       corridor.getPathCount(), mine.verts, mine.flags, mine.refs, most, end);
      ASSERT_EQ(n1, n2) << "case " << c;
      expectSame(detour, mine, "corners", c);
      corners += n1 > 1;
    }
  }
  dtFreeNavMeshQuery(query);
  EXPECT_GT(paths, 300);
  EXPECT_GT(partial, 100);
  EXPECT_GT(corners, 100);
}

}  // namespace
}  // namespace engine
