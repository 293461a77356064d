#include "engine/nav/internal/nav_tile_check.h"

#include <DetourNavMesh.h>

#include "engine/nav/internal/nav_bake_limits.h"

#include <cmath>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Detour's own limit: tile and polygon indices share 22 bits of a 32-bit reference.
constexpr int kRefBits = 22;
// Far more than any tile of ours holds; keeps the size sums below far from overflow.
constexpr int64_t kMaxCount = 1 << 20;

constexpr int64_t align4(int64_t v) {
  return (v + 3) & ~int64_t{3};
}

int ilog2Ceil(int64_t v) {
  int bits = 0;
  while ((int64_t{1} << bits) < v)
    ++bits;
  return bits;
}

// Finite and within the bake's world: Detour squares distances in float, and coordinates much
// beyond this overflow them to infinity, after which its closest-point search reads through null.
bool inWorld(float v) {
  return std::isfinite(v) && std::abs(v) <= kNavMaxCoordinate;
}

bool finite(const float* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!inWorld(v[i])) return false;
  return true;
}

// Copies a T out of the blob; tiles need not be aligned in the file.
template <class T>
T load(const uint8_t* base, int64_t offset, int64_t index) {
  T v;
  std::memcpy(&v, base + offset + index * static_cast<int64_t>(sizeof(T)), sizeof(T));
  return v;
}

bool fail(std::string& why, std::string text) {
  why = std::move(text);
  return false;
}

}  // namespace

bool checkNavTile(const uint8_t* data, std::size_t size, int x, int y, std::string& why) {
  if (size < sizeof(dtMeshHeader)) return fail(why, "tile shorter than its header");
  const auto h = load<dtMeshHeader>(data, 0, 0);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
    return fail(why, "tile of another format");
  if (h.x != x || h.y != y || h.layer != 0) return fail(why, "tile at another grid cell");
  for (int c : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                h.detailTriCount, h.bvNodeCount, h.offMeshConCount}) {
    if (c < 0 || c > kMaxCount) return fail(why, "tile count out of range");
  }
  // Detour writes the last link when it adds the tile; polygon verts are 16-bit indices.
  if (h.polyCount < 1 || h.maxLinkCount < 1 || h.vertCount > 0xffff)
    return fail(why, "tile without polygons or links");
  if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount)
    return fail(why, "tile with off-mesh links");
  if (h.detailMeshCount != h.polyCount) return fail(why, "tile detail count differs");
  if (!finite(h.bmin, 3) || !finite(h.bmax, 3) || !std::isfinite(h.walkableHeight) ||
      !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb) ||
      !std::isfinite(h.bvQuantFactor)) {
    return fail(why, "tile bounds outside the world");
  }

  const int64_t vertsAt = align4(sizeof(dtMeshHeader));
  const int64_t polysAt = vertsAt + align4(int64_t{12} * h.vertCount);
  const int64_t linksAt = polysAt + align4(int64_t{sizeof(dtPoly)} * h.polyCount);
  const int64_t detailMeshesAt = linksAt + align4(int64_t{sizeof(dtLink)} * h.maxLinkCount);
  const int64_t detailVertsAt =
      detailMeshesAt + align4(int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount);
  const int64_t detailTrisAt = detailVertsAt + align4(int64_t{12} * h.detailVertCount);
  const int64_t bvAt = detailTrisAt + align4(int64_t{4} * h.detailTriCount);
  const int64_t end = bvAt + align4(int64_t{sizeof(dtBVNode)} * h.bvNodeCount);
  if (end != static_cast<int64_t>(size)) return fail(why, "tile sections do not fill the tile");

  for (int64_t i = 0; i < int64_t{3} * h.vertCount; ++i)
    if (!inWorld(load<float>(data, vertsAt, i))) return fail(why, "tile vertex outside the world");
  for (int64_t i = 0; i < int64_t{3} * h.detailVertCount; ++i)
    if (!inWorld(load<float>(data, detailVertsAt, i)))
      return fail(why, "tile detail vertex outside the world");

  for (int i = 0; i < h.polyCount; ++i) {
    const auto p = load<dtPoly>(data, polysAt, i);
    if (p.getType() != DT_POLYTYPE_GROUND || p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON)
      return fail(why, "tile polygon malformed");
    for (int k = 0; k < p.vertCount; ++k) {
      if (p.verts[k] >= h.vertCount) return fail(why, "tile polygon vertex out of range");
      const unsigned short nei = p.neis[k];
      // Inside the tile a neighbour is polygon index + 1; a border edge names its side (0..7).
      const bool ok = (nei & DT_EXT_LINK) ? (nei & ~DT_EXT_LINK) < 8 : nei <= h.polyCount;
      if (!ok) return fail(why, "tile polygon neighbour out of range");
    }
    const auto d = load<dtPolyDetail>(data, detailMeshesAt, i);
    // Detour's closest-point search assumes at least one detail triangle per polygon.
    if (d.triCount < 1 || int64_t{d.vertBase} + d.vertCount > h.detailVertCount ||
        int64_t{d.triBase} + d.triCount > h.detailTriCount)
      return fail(why, "tile detail mesh out of range");
    bool boundary = false;
    for (int t = 0; t < d.triCount; ++t) {
      const uint8_t* tri = data + detailTrisAt + (int64_t{d.triBase} + t) * 4;
      for (int e = 0; e < 3; ++e)
        boundary = boundary || (dtGetDetailTriEdgeFlags(tri[3], e) & DT_DETAIL_EDGE_BOUNDARY);
      for (int k = 0; k < 3; ++k)
        if (tri[k] >= p.vertCount + d.vertCount)
          return fail(why, "tile detail triangle out of range");
      // Detour's edge walk finds no edge on a triangle with a repeated corner.
      if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2])
        return fail(why, "tile detail triangle degenerate");
    }
    // The search for the closest point outside a polygon walks its outline edges only.
    if (!boundary) return fail(why, "tile polygon without an outline");
  }

  for (int i = 0; i < h.bvNodeCount; ++i) {
    const auto n = load<dtBVNode>(data, bvAt, i);
    // A leaf names its polygon; an inner node the number of nodes to skip, within the tree.
    const bool ok = n.i >= 0 ? n.i < h.polyCount
                             : n.i != INT32_MIN && -int64_t{n.i} <= int64_t{h.bvNodeCount} - i;
    if (!ok) return fail(why, "tile tree node out of range");
  }
  return true;
}

bool checkNavTileSet(const NavTileSet& set, std::string& why) {
  if (!finite(set.origin, 3) || !(set.tileWidth > 0.f) || !(set.tileHeight > 0.f) ||
      !inWorld(set.tileWidth) || !inWorld(set.tileHeight))
    return fail(why, "mesh placement outside the world");
  if (set.maxTiles < 1 || set.maxPolysPerTile < 1 || set.maxTiles > (1 << kRefBits) ||
      set.maxPolysPerTile > (1 << kRefBits) ||
      ilog2Ceil(set.maxTiles) + ilog2Ceil(set.maxPolysPerTile) > kRefBits)
    return fail(why, "mesh capacities out of range");
  if (set.tiles.size() > static_cast<std::size_t>(set.maxTiles))
    return fail(why, "more tiles than the mesh holds");
  std::set<std::pair<int, int>> cells;
  for (const NavTile& t : set.tiles) {
    if (!cells.insert({t.x, t.y}).second) return fail(why, "two tiles at one grid cell");
    // The bake numbers tiles from the origin; a tile far off the grid has no place in the world.
    if (t.x < 0 || t.y < 0 || t.x >= kNavMaxTiles || t.y >= kNavMaxTiles ||
        !inWorld(set.origin[0] + set.tileWidth * static_cast<float>(t.x + 1)) ||
        !inWorld(set.origin[2] + set.tileHeight * static_cast<float>(t.y + 1)))
      return fail(why, "tile off the mesh grid");
    if (!checkNavTile(t.data.data(), t.data.size(), t.x, t.y, why)) return false;
    const auto h = load<dtMeshHeader>(t.data.data(), 0, 0);
    if (h.polyCount > set.maxPolysPerTile) return fail(why, "tile with more polygons than allowed");
  }
  return true;
}

}  // namespace engine
