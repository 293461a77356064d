// The crowd step reads an agent's corners from a straight path found for its remaining distance;
// pruned by pruneCorners they must be exactly what Detour's corridor finds, spare slots included.
#include "engine/nav/internal/shortcuts/nav_corners.h"

#include <DetourCrowd.h>
#include <DetourPathCorridor.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/nav/internal/nav_mesh_detour.h"
#include "engine/nav/nav_mesh.h"

namespace engine {
namespace {

constexpr int kMaxPath = 256;

// Each case snaps two random points to the mesh, loads a corridor with the path between them, and
// takes the corners twice: from the corridor itself, and from a full straight path cut down by
// pruneCorners. The fixed seed gives the same cases on every run.
TEST(PruneCorners, MatchesTheCorridorsOwnCorners) {
  NavGeometry g;
  appendBox(g, {0.f, -0.1f, 0.f}, {15.f, 0.1f, 15.f});
  appendBox(g, {-4.f, 1.f, 2.f}, {0.3f, 1.f, 6.f});
  appendBox(g, {5.f, 1.f, -4.f}, {5.f, 1.f, 0.3f});
  appendBox(g, {3.f, 1.f, 6.f}, {1.f, 1.f, 1.f});
  const auto mesh = NavMesh::bake(g, {}, "");
  ASSERT_TRUE(mesh);
  const dtNavMesh* nav = mesh->detour().mesh;
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  ASSERT_TRUE(dtStatusSucceed(query->init(nav, 4096)));
  const dtQueryFilter filter;
  dtPathCorridor corridor;
  ASSERT_TRUE(corridor.init(kMaxPath));
  std::mt19937 rng(4);
  std::uniform_real_distribution<float> where(-14.f, 14.f);
  std::uniform_real_distribution<float> nudge(-0.012f, 0.012f);
  const float extents[3] = {2.f, 4.f, 2.f};
  // Points may fall inside a wall, so the search reaches 2 m sideways; at is read only when this
  // returns true.
  auto snap = [&](float x, float z, dtPolyRef& ref, float* at) {
    const float want[3] = {x, 0.f, z};
    query->findNearestPoly(want, extents, &filter, &ref, at);
    return ref != 0;
  };
  int compared = 0, pruned = 0;
  for (int c = 0; c < 3000; ++c) {
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (!snap(where(rng), where(rng), startRef, start) ||
        !snap(where(rng), where(rng), endRef, end)) {
      continue;
    }
    dtPolyRef path[kMaxPath];
    int npath = 0;
    query->findPath(startRef, endRef, start, end, &filter, path, &npath, kMaxPath);
    if (npath == 0) continue;
    float verts[kMaxPath * 3];
    unsigned char flags[kMaxPath];
    dtPolyRef polys[kMaxPath];
    int count = 0;
    // Every other case starts a centimetre or so from the path's first corner, where the corridor
    // drops corners too close to it.
    if (c % 2 == 1) {
      query->findStraightPath(start, end, path, npath, verts, flags, polys, &count, kMaxPath);
      if (count < 2) continue;
      dtPolyRef ref = 0;
      float near[3];
      // Index 3 and 5 are x and z of the second point, since the first is the start itself. Detour
      // drops corners within 0.01 m in the plane, and the nudge falls on both sides of that:
      // (0.006, 0.006) is 0.0085 m off, (0.01, 0.005) is 0.0112 m.
      if (!snap(verts[3] + nudge(rng), verts[5] + nudge(rng), ref, near)) continue;
      query->findPath(ref, endRef, near, end, &filter, path, &npath, kMaxPath);
      if (npath == 0) continue;
      std::memcpy(start, near, sizeof(start));
      startRef = ref;
    }
    // reset must come first: it shrinks the corridor to one polygon with the target at the start,
    // and setCorridor then fills in the real path and target.
    corridor.reset(startRef, start);
    corridor.setCorridor(end, path, npath);
    query->findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                            corridor.getPathCount(), verts, flags, polys, &count, kMaxPath);
    // Below the limit, findCorners' own search is not cut short either, so both sides prune the
    // same points.
    if (count >= DT_CROWDAGENT_MAX_CORNERS) continue;  // the step keeps no such path

    // Both start from the same stale slots, as an agent's do.
    float expectVerts[DT_CROWDAGENT_MAX_CORNERS * 3], gotVerts[DT_CROWDAGENT_MAX_CORNERS * 3];
    unsigned char expectFlags[DT_CROWDAGENT_MAX_CORNERS], gotFlags[DT_CROWDAGENT_MAX_CORNERS];
    dtPolyRef expectPolys[DT_CROWDAGENT_MAX_CORNERS], gotPolys[DT_CROWDAGENT_MAX_CORNERS];
    for (int i = 0; i < DT_CROWDAGENT_MAX_CORNERS; ++i) {
      // Every slot gets its own mark, so a slot wrongly written or left alone shows up: slot 1
      // starts with vertex (-103, -104, -105).
      expectFlags[i] = gotFlags[i] = static_cast<unsigned char>(0xA0 + i);
      expectPolys[i] = gotPolys[i] = static_cast<dtPolyRef>(1000 + i);
      for (int k = 0; k < 3; ++k)
        expectVerts[i * 3 + k] = gotVerts[i * 3 + k] = static_cast<float>(-100 - i * 3 - k);
    }
    const int expected = corridor.findCorners(expectVerts, expectFlags, expectPolys,
                                              DT_CROWDAGENT_MAX_CORNERS, query, &filter);
    std::copy_n(verts, count * 3, gotVerts);
    std::copy_n(flags, count, gotFlags);
    std::copy_n(polys, count, gotPolys);
    const int got = pruneCorners(corridor.getPos(), gotVerts, gotFlags, gotPolys, count);
    ASSERT_EQ(got, expected) << "case " << c;
    // Whole arrays are compared, not just the first got entries, because dropping a corner shifts
    // the rest down and leaves old values behind.
    ASSERT_EQ(std::memcmp(gotVerts, expectVerts, sizeof(gotVerts)), 0) << "case " << c;
    ASSERT_EQ(std::memcmp(gotFlags, expectFlags, sizeof(gotFlags)), 0) << "case " << c;
    ASSERT_EQ(std::memcmp(gotPolys, expectPolys, sizeof(gotPolys)), 0) << "case " << c;
    ++compared;
    // With count 3, got 2 means only the start went and adds nothing; got 1 means a near corner
    // went too and adds one.
    pruned += count - got > 1;  // more than the start itself dropped
  }
  dtFreeNavMeshQuery(query);
  EXPECT_GT(compared, 500);
  EXPECT_GT(pruned, 20) << "too few cases began within a centimetre of a corner";
}

}  // namespace
}  // namespace engine
