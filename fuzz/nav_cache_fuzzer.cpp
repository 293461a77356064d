// Any bytes as a navigation cache file. The checksum is made right first, so the mutations reach
// the tile checks; whatever those let through must load into Detour and answer queries safely.
#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/nav/internal/nav_cache.h"
#include "engine/nav/internal/nav_hash.h"

namespace {

constexpr uint64_t kInputHash = 0x5eed;
constexpr std::size_t kHeaderBytes = 72;

void query(const engine::NavTileSet& set) {
  dtNavMesh* mesh = dtAllocNavMesh();
  dtNavMeshParams params{};
  std::memcpy(params.orig, set.origin, sizeof(params.orig));
  params.tileWidth = set.tileWidth;
  params.tileHeight = set.tileHeight;
  params.maxTiles = set.maxTiles;
  params.maxPolys = set.maxPolysPerTile;
  if (mesh && !dtStatusFailed(mesh->init(&params))) {
    bool loaded = true;
    for (const engine::NavTile& t : set.tiles) {
      auto* copy = static_cast<unsigned char*>(dtAlloc(t.data.size(), DT_ALLOC_PERM));
      std::memcpy(copy, t.data.data(), t.data.size());
      if (dtStatusFailed(mesh->addTile(copy, static_cast<int>(t.data.size()), DT_TILE_FREE_DATA, 0,
                                       nullptr))) {
        dtFree(copy);
        loaded = false;
        break;
      }
    }
    dtNavMeshQuery* q = dtAllocNavMeshQuery();
    if (loaded && q && !dtStatusFailed(q->init(mesh, 256))) {
      dtQueryFilter filter;
      const float ext[3] = {50.f, 50.f, 50.f};
      const float a[3] = {set.origin[0] + 1.f, set.origin[1], set.origin[2] + 1.f};
      const float b[3] = {set.origin[0] + 30.f, set.origin[1], set.origin[2] + 20.f};
      dtPolyRef ra = 0, rb = 0;
      float pa[3], pb[3];
      q->findNearestPoly(a, ext, &filter, &ra, pa);
      q->findNearestPoly(b, ext, &filter, &rb, pb);
      if (ra && rb) {
        dtPolyRef path[64];
        int n = 0;
        q->findPath(ra, rb, pa, pb, &filter, path, &n, 64);
        float h = 0;
        q->getPolyHeight(ra, pa, &h);
      }
    }
    dtFreeNavMeshQuery(q);
  }
  dtFreeNavMesh(mesh);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  if (bytes.size() >= kHeaderBytes) {
    const uint64_t payload = bytes.size() - kHeaderBytes;
    const uint64_t sum = engine::fnv1a(bytes.data() + kHeaderBytes, payload);
    std::memcpy(bytes.data() + 16, &kInputHash, 8);
    std::memcpy(bytes.data() + 24, &sum, 8);
    std::memcpy(bytes.data() + 32, &payload, 8);
  }
  engine::NavTileSet set;
  if (engine::parseNavCache(bytes.data(), bytes.size(), kInputHash, set)) query(set);
  return 0;
}
