/*
 * Decides, before any Recast call, whether settings and geometry keep a bake within the limits,
 * and how its grid is cut into tiles. navBakeFits tests the settings first because the later steps
 * divide by the cell sizes, then the vertices, the grid and the tile layout. The bake picks its
 * tiles with the same navTileLayout, and navTileSideFits walks the same series of sides to judge
 * an existing tile size.
 */
#include "engine/nav/internal/nav_bake_limits.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool within(float v, float lo, float hi) {
  return std::isfinite(v) && v >= lo && v <= hi;
}

// Cells of a length in voxels of size `cell`, as Recast's config stores them (an int).
bool cellsFit(float length, float cell, long long max) {
  // Worked out in double and compared before anything becomes an int. A height of 1000 with cells
  // of 0.5 passes both range checks, yet is refused here as 2000 cells against 255.
  const double cells = std::ceil(static_cast<double>(length) / cell);
  return cells <= static_cast<double>(max);
}

}  // namespace

bool navTileLayout(long long gridW, long long gridH, int tileSize, int& side, int& tilesX,
                   int& tilesY) {
  // Sides start at 16 cells or more and double until the tiles are few enough. A 16384 x 16384
  // grid from side 64 would need 65536 tiles, then 16384 at 128, and settles on 256 with 64 x 64 =
  // 4096. The outputs are written only on success.
  long long s = std::max(tileSize, 16);
  for (; s <= kNavMaxTileCells; s *= 2) {
    // Rounds up so a partial tile counts, and a grid of zero width still gets one.
    const long long x = std::max(1ll, (gridW + s - 1) / s);
    const long long y = std::max(1ll, (gridH + s - 1) / s);
    if (x * y <= kNavMaxTiles) {
      side = static_cast<int>(s);
      tilesX = static_cast<int>(x);
      tilesY = static_cast<int>(y);
      return true;
    }
  }
  return false;
}

bool navTileSideFits(float tileWidth, float tileHeight, const NavBakeSettings& settings) {
  if (tileWidth != tileHeight) return false;
  for (long long side = std::max(settings.tileSize, 16); side <= kNavMaxTileCells; side *= 2)
    if (static_cast<float>(side) * settings.cellSize == tileWidth) return true;
  return false;
}

bool navBakeFits(const NavGeometry& g, const NavBakeSettings& s, std::string& why) {
  // Derived cell counts (agent height, climb, radius, border) go into Recast's small fields.
  const bool settingsOk =
      within(s.cellSize, 0.01f, 100.f) && within(s.cellHeight, 0.01f, 100.f) &&
      within(s.agentHeight, 0.f, 1000.f) && within(s.agentRadius, 0.f, 1000.f) &&
      within(s.agentMaxClimb, 0.f, 1000.f) && within(s.agentMaxSlope, 0.f, 90.f) &&
      within(s.regionMinSize, 0.f, 1000.f) && within(s.regionMergeSize, 0.f, 1000.f) &&
      within(s.edgeMaxLength, 0.f, 10000.f) && within(s.edgeMaxError, 0.f, 1000.f) &&
      within(s.detailSampleDist, 0.f, 1000.f) && within(s.detailSampleMaxError, 0.f, 1000.f) &&
      s.tileSize >= 1 && s.tileSize <= kNavMaxTileCells &&
      cellsFit(s.agentHeight, s.cellHeight, 255) && cellsFit(s.agentMaxClimb, s.cellHeight, 255) &&
      cellsFit(s.agentRadius, s.cellSize, 250) &&
      cellsFit(s.edgeMaxLength, s.cellSize, kNavMaxGridSide);
  if (!settingsOk) {
    why = "bake settings out of range";
    return false;
  }
  // Nothing to measure; prepare and the check for no triangles deal with this case in the bake.
  if (g.vertices.empty()) return true;
  float lo[3] = {g.vertices[0].x, g.vertices[0].y, g.vertices[0].z};
  float hi[3] = {lo[0], lo[1], lo[2]};
  for (const Vec3& v : g.vertices) {
    const float c[3] = {v.x, v.y, v.z};
    for (int k = 0; k < 3; ++k) {
      // Tests each vertex, used by a triangle or not, since prepare takes its bounds from all of
      // them too.
      if (!within(c[k], -kNavMaxCoordinate, kNavMaxCoordinate)) {
        why = "a vertex lies beyond " + std::to_string(static_cast<int>(kNavMaxCoordinate)) +
              " m or is not finite";
        return false;
      }
      lo[k] = std::min(lo[k], c[k]);
      hi[k] = std::max(hi[k], c[k]);
    }
  }
  // Rounded up, while rcCalcGridSize in the bake rounds to the nearest cell, so the grid tested
  // here is not smaller than the one baked.
  const double w = std::ceil((static_cast<double>(hi[0]) - lo[0]) / s.cellSize);
  const double d = std::ceil((static_cast<double>(hi[2]) - lo[2]) / s.cellSize);
  const double h = std::ceil((static_cast<double>(hi[1]) - lo[1]) / s.cellHeight);
  if (w > kNavMaxGridSide || d > kNavMaxGridSide || w * d > static_cast<double>(kNavMaxGridCells)) {
    why = "the area is too large for the cell size (" + std::to_string(static_cast<long long>(w)) +
          " x " + std::to_string(static_cast<long long>(d)) + " cells)";
    return false;
  }
  // Span heights are 13 bits; taller scenes would wrap inside Recast.
  if (h > RC_SPAN_MAX_HEIGHT) {
    why = "the scene is too tall for the cell height (" +
          std::to_string(static_cast<long long>(h)) + " cells)";
    return false;
  }
  // Only the verdict counts here; the bake calls navTileLayout again for the values.
  int side = 0, tx = 0, ty = 0;
  if (!navTileLayout(static_cast<long long>(w), static_cast<long long>(d), s.tileSize, side, tx,
                     ty)) {
    why = "the area needs more than " + std::to_string(kNavMaxTiles) + " tiles";
    return false;
  }
  return true;
}

}  // namespace engine
