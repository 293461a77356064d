#include "engine/nav/internal/shortcuts/nav_neighbour_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Cells of a row, then rows, in the order Detour visits them.
int32_t keyOf(int x, int y) {
  return y * 65536 + (x + 32768);
}

}  // namespace

int NeighbourGrid::cellOf(float v) const {
  const float x = v * invCellSize_;
  // floorf without the library call: exact below 2^31 (past 2^24 every float is whole).
  if (!(std::fabs(x) < 2147483520.f)) return static_cast<int>(std::floor(x));
  const int t = static_cast<int>(x);
  return x < 0.f && static_cast<float>(t) != x ? t - 1 : t;
}

void NeighbourGrid::clear(float cellSize, int poolSize) {
  invCellSize_ = 1.0f / cellSize;
  poolSize_ = poolSize;
  entries_.clear();
}

void NeighbourGrid::addItem(uint16_t id, float minx, float miny, float maxx, float maxy) {
  const int iminx = cellOf(minx), iminy = cellOf(miny);
  const int imaxx = cellOf(maxx), imaxy = cellOf(maxy);
  for (int y = iminy; y <= imaxy; ++y) {
    for (int x = iminx; x <= imaxx; ++x) {
      if (static_cast<int>(entries_.size()) >= poolSize_) return;
      entries_.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), id});
    }
  }
}

void NeighbourGrid::finish() {
  int minX = std::numeric_limits<int>::max(), minY = minX;
  int maxX = std::numeric_limits<int>::min(), maxY = maxX;
  uint16_t maxId = 0;
  for (const Entry& e : entries_) {
    maxId = std::max(maxId, e.id);
    minX = std::min<int>(minX, e.x);
    minY = std::min<int>(minY, e.y);
    maxX = std::max<int>(maxX, e.x);
    maxY = std::max<int>(maxY, e.y);
  }
  if (seen_.size() <= maxId) seen_.assign(static_cast<size_t>(maxId) + 1, query_);
  // Agents spread over a wide level leave most cells of their box empty: then the entries are
  // kept sorted by cell instead, newest first within a cell.
  const long cells = entries_.empty() ? 0 : static_cast<long>(maxX - minX + 1) * (maxY - minY + 1);
  dense_ = !entries_.empty() && cells <= 4 * static_cast<long>(entries_.size()) + 64;
  if (!dense_) {
    sorted_.clear();
    for (size_t i = entries_.size(); i-- > 0;)
      sorted_.push_back({keyOf(entries_[i].x, entries_[i].y), static_cast<int>(i), entries_[i].x,
                         entries_[i].id});
    // By cell, then newest first.
    std::sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) {
      return a.key != b.key ? a.key < b.key : a.order > b.order;
    });
    return;
  }
  minX_ = minX;
  minY_ = minY;
  width_ = maxX - minX + 1;
  height_ = maxY - minY + 1;
  starts_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) + 1, 0);
  auto cell = [this](const Entry& e) {
    return static_cast<size_t>(e.y - minY_) * static_cast<size_t>(width_) +
           static_cast<size_t>(e.x - minX_);
  };
  for (const Entry& e : entries_)
    ++starts_[cell(e) + 1];
  for (size_t c = 1; c < starts_.size(); ++c)
    starts_[c] += starts_[c - 1];
  order_.resize(static_cast<size_t>(starts_.back()));
  // Filled from each cell's end, oldest entry last.
  std::vector<int>& fill = fill_;  // kept to save reallocating every frame
  fill.assign(starts_.begin() + 1, starts_.end());
  for (const Entry& e : entries_)
    order_[static_cast<size_t>(--fill[cell(e)])] = e.id;
}

int NeighbourGrid::queryItems(float minx, float miny, float maxx, float maxy, uint16_t* ids,
                              int maxIds) {
  const int iminx = cellOf(minx), iminy = cellOf(miny);
  const int imaxx = cellOf(maxx), imaxy = cellOf(maxy);
  if (++query_ == 0) {  // the stamps wrapped: start them afresh
    std::fill(seen_.begin(), seen_.end(), 0u);
    query_ = 1;
  }
  int n = 0;
  if (!dense_) {
    // One pass over the rows' entries in cell order, skipping those left or right of the box.
    // Detour matches entries' 16-bit cells against the whole numbers of the cells it visits, so
    // cells that do not fit 16 bits find nothing.
    const int y0 = std::max(iminy, -32768), y1 = std::min(imaxy, 32767);
    const int x0 = std::max(iminx, -32768), x1 = std::min(imaxx, 32767);
    if (y0 > y1 || x0 > x1) return n;
    const int32_t last = keyOf(x1, y1);
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), keyOf(x0, y0),
                               [](const Sorted& a, int32_t k) { return a.key < k; });
    for (; it != sorted_.end() && it->key <= last; ++it) {
      if (it->x < x0 || it->x > x1 || seen_[it->id] == query_) continue;
      if (n >= maxIds) return n;
      seen_[it->id] = query_;
      ids[n++] = it->id;
    }
    return n;
  }
  const int y0 = std::max(iminy, minY_), y1 = std::min(imaxy, minY_ + height_ - 1);
  const int x0 = std::max(iminx, minX_), x1 = std::min(imaxx, minX_ + width_ - 1);
  for (int y = y0; y <= y1; ++y) {
    const size_t row = static_cast<size_t>(y - minY_) * static_cast<size_t>(width_);
    for (int x = x0; x <= x1; ++x) {
      const size_t c = row + static_cast<size_t>(x - minX_);
      for (int k = starts_[c]; k < starts_[c + 1]; ++k) {
        const uint16_t id = order_[static_cast<size_t>(k)];
        if (seen_[id] == query_) continue;
        if (n >= maxIds) return n;
        seen_[id] = query_;
        ids[n++] = id;
      }
    }
  }
  return n;
}

}  // namespace engine
