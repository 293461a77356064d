// Any bytes as a navigation cache file, through the game's own loading (the cache half of
// NavMesh::bake). The bytes are sealed first (their checksum made right, through the cache's test
// hook), so the mutations reach the checks behind it; whatever loads must answer queries safely.
#include <DetourNavMesh.h>

#include <cstdint>
#include <vector>

#include "engine/nav/internal/nav_cache.h"
#include "engine/nav/internal/nav_mesh_detour.h"
#include "engine/nav/nav_mesh.h"

namespace {

constexpr uint64_t kInputHash = 0x5eed;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  engine::resealNavCache(bytes, kInputHash);
  const std::shared_ptr<const engine::NavMesh> mesh =
      engine::loadCachedNavMesh(bytes.data(), bytes.size(), kInputHash, {});
  if (!mesh) return 0;
  // Around wherever the loaded mesh says it lies.
  const float* o = mesh->detour().mesh->getParams()->orig;
  const engine::Vec3 a(o[0] + 1.f, o[1], o[2] + 1.f);
  const engine::Vec3 b(o[0] + 30.f, o[1], o[2] + 20.f);
  mesh->sampleNearest(a, 50.f);
  mesh->sampleNearest(b, 50.f, 1u);
  mesh->findPath(a, b, 50.f);
  mesh->tileCount();
  return 0;
}
