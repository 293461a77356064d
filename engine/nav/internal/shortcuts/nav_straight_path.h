// Detour's corners of a corridor (dtPathCorridor::findCorners over dtNavMeshQuery's straight
// path, without area crossings) worked out here, step for step the same floating-point work in
// the same order, remembering what cannot change: the portal between two polygons, and the end
// point's clamp onto the last polygon while the end and that polygon stay. The mesh never
// changes under a crowd, so both are pure functions of what they are keyed on.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <unordered_map>

namespace engine {

class NavStraightPath {
 public:
  // One agent's end point and polygon, and their clamp, as last worked out.
  struct EndClamp {
    bool valid = false;
    dtPolyRef ref = 0;
    float pos[3];
    float closest[3];
  };

  // As dtPathCorridor::findCorners of a corridor standing at `pos` with `target` and `path`.
  int corners(const dtNavMeshQuery& query, const float* pos, const float* target,
              const dtPolyRef* path, int npath, float* verts, unsigned char* flags,
              dtPolyRef* polys, int maxCorners, EndClamp& end);
  // As dtNavMeshQuery::findStraightPath with no options.
  dtStatus straightPath(const dtNavMeshQuery& query, const float* startPos, const float* endPos,
                        const dtPolyRef* path, int pathSize, float* straightPath,
                        unsigned char* straightPathFlags, dtPolyRef* straightPathRefs,
                        int* straightPathCount, int maxStraightPath, EndClamp& end);

 private:
  struct Portal {
    float left[3], right[3];
    unsigned char toType;
  };
  // As Detour's portal points from `from` to `to`; fromType, which the straight path ignores,
  // is left out.
  dtStatus portal(const dtNavMesh& nav, dtPolyRef from, dtPolyRef to, float* left, float* right,
                  unsigned char& toType);
  bool clampEnd(const dtNavMeshQuery& query, dtPolyRef ref, const float* pos, float* closest,
                EndClamp& end);

  std::unordered_map<uint64_t, Portal> portals_;
};

}  // namespace engine
