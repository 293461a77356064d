#include "engine/nav/internal/shortcuts/nav_corners.h"

#include <DetourCommon.h>

#include <cstring>

namespace engine {

int pruneCorners(const float* pos, float* verts, unsigned char* flags, dtPolyRef* polys,
                 int count) {
  constexpr float kNearStart = 0.01f;
  while (count > 0) {
    if ((flags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) ||
        dtVdist2DSqr(&verts[0], pos) > dtSqr(kNearStart)) {
      break;
    }
    --count;
    if (count > 0) {
      std::memmove(flags, flags + 1, sizeof(unsigned char) * static_cast<size_t>(count));
      std::memmove(polys, polys + 1, sizeof(dtPolyRef) * static_cast<size_t>(count));
      std::memmove(verts, verts + 3, sizeof(float) * 3 * static_cast<size_t>(count));
    }
  }
  for (int i = 0; i < count; ++i) {
    if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) return i + 1;
  }
  return count;
}

}  // namespace engine
