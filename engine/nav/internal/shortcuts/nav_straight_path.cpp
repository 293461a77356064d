// Follows Detour's straight path (DetourNavMeshQuery.cpp and DetourPathCorridor.cpp of
// recastnavigation, as Debian ships it) step for step, altered to remember portals and end
// clamps. Detour's licence asks for this notice:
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

#include "engine/nav/internal/shortcuts/nav_straight_path.h"

#include <DetourCommon.h>

#include <cstring>

namespace engine {

namespace {

static_assert(sizeof(dtPolyRef) == 4, "portal keys pack two polygon references in 64 bits");

dtStatus appendVertex(const float* pos, const unsigned char flags, const dtPolyRef ref,
                      float* straightPath, unsigned char* straightPathFlags,
                      dtPolyRef* straightPathRefs, int* straightPathCount,
                      const int maxStraightPath) {
  if ((*straightPathCount) > 0 && dtVequal(&straightPath[((*straightPathCount) - 1) * 3], pos)) {
    // The vertices are equal, update flags and poly.
    if (straightPathFlags) straightPathFlags[(*straightPathCount) - 1] = flags;
    if (straightPathRefs) straightPathRefs[(*straightPathCount) - 1] = ref;
  } else {
    dtVcopy(&straightPath[(*straightPathCount) * 3], pos);
    if (straightPathFlags) straightPathFlags[(*straightPathCount)] = flags;
    if (straightPathRefs) straightPathRefs[(*straightPathCount)] = ref;
    (*straightPathCount)++;
    if ((*straightPathCount) >= maxStraightPath) return DT_SUCCESS | DT_BUFFER_TOO_SMALL;
    if (flags == DT_STRAIGHTPATH_END) return DT_SUCCESS;
  }
  return DT_IN_PROGRESS;
}

bool sameBits(const float* a, const float* b) {
  return std::memcmp(a, b, sizeof(float) * 3) == 0;
}

}  // namespace

dtStatus NavStraightPath::portal(const dtNavMesh& nav, dtPolyRef from, dtPolyRef to, float* left,
                                 float* right, unsigned char& toType) {
  const uint64_t key = uint64_t{from} << 32 | uint64_t{to};
  if (const auto it = portals_.find(key); it != portals_.end()) {
    dtVcopy(left, it->second.left);
    dtVcopy(right, it->second.right);
    toType = it->second.toType;
    return DT_SUCCESS;
  }
  const dtMeshTile* fromTile = nullptr;
  const dtPoly* fromPoly = nullptr;
  if (dtStatusFailed(nav.getTileAndPolyByRef(from, &fromTile, &fromPoly)))
    return DT_FAILURE | DT_INVALID_PARAM;
  const dtMeshTile* toTile = nullptr;
  const dtPoly* toPoly = nullptr;
  if (dtStatusFailed(nav.getTileAndPolyByRef(to, &toTile, &toPoly)))
    return DT_FAILURE | DT_INVALID_PARAM;
  toType = toPoly->getType();

  // Find the link that points to the 'to' polygon.
  const dtLink* link = nullptr;
  for (unsigned int i = fromPoly->firstLink; i != DT_NULL_LINK; i = fromTile->links[i].next) {
    if (fromTile->links[i].ref == to) {
      link = &fromTile->links[i];
      break;
    }
  }
  if (!link) return DT_FAILURE | DT_INVALID_PARAM;
  auto keep = [&] {
    Portal p;
    dtVcopy(p.left, left);
    dtVcopy(p.right, right);
    p.toType = toType;
    portals_.emplace(key, p);
    return DT_SUCCESS;
  };

  // Handle off-mesh connections.
  if (fromPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
    for (unsigned int i = fromPoly->firstLink; i != DT_NULL_LINK; i = fromTile->links[i].next) {
      if (fromTile->links[i].ref == to) {
        const int v = fromTile->links[i].edge;
        dtVcopy(left, &fromTile->verts[fromPoly->verts[v] * 3]);
        dtVcopy(right, &fromTile->verts[fromPoly->verts[v] * 3]);
        return keep();
      }
    }
    return DT_FAILURE | DT_INVALID_PARAM;
  }
  if (toPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
    for (unsigned int i = toPoly->firstLink; i != DT_NULL_LINK; i = toTile->links[i].next) {
      if (toTile->links[i].ref == from) {
        const int v = toTile->links[i].edge;
        dtVcopy(left, &toTile->verts[toPoly->verts[v] * 3]);
        dtVcopy(right, &toTile->verts[toPoly->verts[v] * 3]);
        return keep();
      }
    }
    return DT_FAILURE | DT_INVALID_PARAM;
  }

  // Find portal vertices.
  const int v0 = fromPoly->verts[link->edge];
  const int v1 = fromPoly->verts[(link->edge + 1) % static_cast<int>(fromPoly->vertCount)];
  dtVcopy(left, &fromTile->verts[v0 * 3]);
  dtVcopy(right, &fromTile->verts[v1 * 3]);
  // If the link is at tile boundary, clamp the vertices to the link width.
  if (link->side != 0xff) {
    if (link->bmin != 0 || link->bmax != 255) {
      const float s = 1.0f / 255.0f;
      const float tmin = link->bmin * s;
      const float tmax = link->bmax * s;
      dtVlerp(left, &fromTile->verts[v0 * 3], &fromTile->verts[v1 * 3], tmin);
      dtVlerp(right, &fromTile->verts[v0 * 3], &fromTile->verts[v1 * 3], tmax);
    }
  }
  return keep();
}

bool NavStraightPath::clampEnd(const dtNavMeshQuery& query, dtPolyRef ref, const float* pos,
                               float* closest, EndClamp& end) {
  if (end.valid && end.ref == ref && sameBits(end.pos, pos)) {
    dtVcopy(closest, end.closest);
    return true;
  }
  end.valid = dtStatusSucceed(query.closestPointOnPolyBoundary(ref, pos, closest));
  if (end.valid) {
    end.ref = ref;
    std::memcpy(end.pos, pos, sizeof(end.pos));
    std::memcpy(end.closest, closest, sizeof(end.closest));
  }
  return end.valid;
}

dtStatus NavStraightPath::straightPath(const dtNavMeshQuery& query, const float* startPos,
                                       const float* endPos, const dtPolyRef* path,
                                       const int pathSize, float* straightPath,
                                       unsigned char* straightPathFlags,
                                       dtPolyRef* straightPathRefs, int* straightPathCount,
                                       const int maxStraightPath, EndClamp& end) {
  if (!straightPathCount) return DT_FAILURE | DT_INVALID_PARAM;
  *straightPathCount = 0;
  if (!startPos || !dtVisfinite(startPos) || !endPos || !dtVisfinite(endPos) || !path ||
      pathSize <= 0 || !path[0] || maxStraightPath <= 0) {
    return DT_FAILURE | DT_INVALID_PARAM;
  }
  const dtNavMesh& nav = *query.getAttachedNavMesh();
  dtStatus stat = 0;

  float closestStartPos[3];
  if (dtStatusFailed(query.closestPointOnPolyBoundary(path[0], startPos, closestStartPos)))
    return DT_FAILURE | DT_INVALID_PARAM;
  float closestEndPos[3];
  if (!clampEnd(query, path[pathSize - 1], endPos, closestEndPos, end))
    return DT_FAILURE | DT_INVALID_PARAM;

  // Add start point.
  stat = appendVertex(closestStartPos, DT_STRAIGHTPATH_START, path[0], straightPath,
                      straightPathFlags, straightPathRefs, straightPathCount, maxStraightPath);
  if (stat != DT_IN_PROGRESS) return stat;

  if (pathSize > 1) {
    float portalApex[3], portalLeft[3], portalRight[3];
    dtVcopy(portalApex, closestStartPos);
    dtVcopy(portalLeft, portalApex);
    dtVcopy(portalRight, portalApex);
    int apexIndex = 0;
    int leftIndex = 0;
    int rightIndex = 0;
    unsigned char leftPolyType = 0;
    unsigned char rightPolyType = 0;
    dtPolyRef leftPolyRef = path[0];
    dtPolyRef rightPolyRef = path[0];

    for (int i = 0; i < pathSize; ++i) {
      float left[3], right[3];
      unsigned char toType;
      if (i + 1 < pathSize) {
        // Next portal.
        if (dtStatusFailed(portal(nav, path[i], path[i + 1], left, right, toType))) {
          // path[i+1] is not a polygon: clamp the end point to path[i], return the path so far.
          if (dtStatusFailed(query.closestPointOnPolyBoundary(path[i], endPos, closestEndPos)))
            return DT_FAILURE | DT_INVALID_PARAM;
          appendVertex(closestEndPos, 0, path[i], straightPath, straightPathFlags, straightPathRefs,
                       straightPathCount, maxStraightPath);
          return DT_SUCCESS | DT_PARTIAL_RESULT |
                 ((*straightPathCount >= maxStraightPath) ? DT_BUFFER_TOO_SMALL : 0);
        }
        // If starting really close the portal, advance.
        if (i == 0) {
          float t;
          if (dtDistancePtSegSqr2D(portalApex, left, right, t) < dtSqr(0.001f)) continue;
        }
      } else {
        // End of the path.
        dtVcopy(left, closestEndPos);
        dtVcopy(right, closestEndPos);
        toType = DT_POLYTYPE_GROUND;
      }

      // The funnel narrows on one side, or the other side's corner becomes the new apex: it is
      // added and the funnel starts again from it. False when the path is complete.
      auto turn = [&](const float* corner, int cornerIndex, dtPolyRef ref, unsigned char type) {
        dtVcopy(portalApex, corner);
        apexIndex = cornerIndex;
        unsigned char flags = 0;
        if (!ref)
          flags = DT_STRAIGHTPATH_END;
        else if (type == DT_POLYTYPE_OFFMESH_CONNECTION)
          flags = DT_STRAIGHTPATH_OFFMESH_CONNECTION;
        stat = appendVertex(portalApex, flags, ref, straightPath, straightPathFlags,
                            straightPathRefs, straightPathCount, maxStraightPath);
        if (stat != DT_IN_PROGRESS) return false;
        dtVcopy(portalLeft, portalApex);
        dtVcopy(portalRight, portalApex);
        leftIndex = apexIndex;
        rightIndex = apexIndex;
        i = apexIndex;  // restart
        return true;
      };

      // Right vertex.
      if (dtTriArea2D(portalApex, portalRight, right) <= 0.0f) {
        if (dtVequal(portalApex, portalRight) ||
            dtTriArea2D(portalApex, portalLeft, right) > 0.0f) {
          dtVcopy(portalRight, right);
          rightPolyRef = (i + 1 < pathSize) ? path[i + 1] : 0;
          rightPolyType = toType;
          rightIndex = i;
        } else {
          if (!turn(portalLeft, leftIndex, leftPolyRef, leftPolyType)) return stat;
          continue;
        }
      }

      // Left vertex.
      if (dtTriArea2D(portalApex, portalLeft, left) >= 0.0f) {
        if (dtVequal(portalApex, portalLeft) || dtTriArea2D(portalApex, portalRight, left) < 0.0f) {
          dtVcopy(portalLeft, left);
          leftPolyRef = (i + 1 < pathSize) ? path[i + 1] : 0;
          leftPolyType = toType;
          leftIndex = i;
        } else {
          if (!turn(portalRight, rightIndex, rightPolyRef, rightPolyType)) return stat;
          continue;
        }
      }
    }
  }

  appendVertex(closestEndPos, DT_STRAIGHTPATH_END, 0, straightPath, straightPathFlags,
               straightPathRefs, straightPathCount, maxStraightPath);
  return DT_SUCCESS | ((*straightPathCount >= maxStraightPath) ? DT_BUFFER_TOO_SMALL : 0);
}

int NavStraightPath::corners(const dtNavMeshQuery& query, const float* pos, const float* target,
                             const dtPolyRef* path, int npath, float* verts, unsigned char* flags,
                             dtPolyRef* polys, int maxCorners, EndClamp& end) {
  constexpr float kMinTargetDist = 0.01f;
  int ncorners = 0;
  straightPath(query, pos, target, path, npath, verts, flags, polys, &ncorners, maxCorners, end);
  // Prune points in the beginning of the path which are too close.
  while (ncorners) {
    if ((flags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) ||
        dtVdist2DSqr(&verts[0], pos) > dtSqr(kMinTargetDist)) {
      break;
    }
    ncorners--;
    if (ncorners) {
      std::memmove(flags, flags + 1, sizeof(unsigned char) * ncorners);
      std::memmove(polys, polys + 1, sizeof(dtPolyRef) * ncorners);
      std::memmove(verts, verts + 3, sizeof(float) * 3 * ncorners);
    }
  }
  // Prune points after an off-mesh connection.
  for (int i = 0; i < ncorners; ++i) {
    if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) {
      ncorners = i + 1;
      break;
    }
  }
  return ncorners;
}

}  // namespace engine
