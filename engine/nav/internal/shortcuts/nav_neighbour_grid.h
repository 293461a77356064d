// Finds the agents whose boxes share grid cells with a query box, answering exactly as Detour's
// dtProximityGrid would (same cells, same order, the same first ids when there are more than asked
// for) but without its hash-chain walks and its linear search for ids already found: a packed
// crowd asks it for 32 of several hundred agents, once per agent per frame.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class NeighbourGrid {
 public:
  // Empties the grid: cells of `cellSize` metres, room for `poolSize` cell entries (entries past
  // that are dropped, as Detour drops them).
  void clear(float cellSize, int poolSize);
  // Enters an item under every cell its box touches. Items must be added with ids 0, 1, 2, ...
  void addItem(uint16_t id, float minx, float miny, float maxx, float maxy);
  // Readies the grid for queries once every item is in.
  void finish();
  // Ids of items in the cells the box touches, at most maxIds, in Detour's order.
  int queryItems(float minx, float miny, float maxx, float maxy, uint16_t* ids, int maxIds);

 private:
  // Cell coordinates as Detour keeps them: 16 bits, wrapped.
  struct Entry {
    int16_t x, y;
    uint16_t id;
  };
  int cellOf(float v) const;

  float invCellSize_ = 0.f;
  int poolSize_ = 0;
  std::vector<Entry> entries_;  // in the order they came
  // Dense: cells of the box [minX, maxX] x [minY, maxY] in rows; starts_[c] .. starts_[c + 1]
  // index order_, which holds each cell's entries newest first (the order of Detour's chains).
  // Sparse: sorted_ holds the entries by cell, newest first within a cell.
  struct Sorted {
    int32_t key;
    int order;  // place among the entries
    int16_t x;
    uint16_t id;
  };
  bool dense_ = false;
  std::vector<Sorted> sorted_;
  int minX_ = 0, minY_ = 0, width_ = 0, height_ = 0;
  std::vector<int> starts_;
  std::vector<uint16_t> order_;
  std::vector<int> fill_;
  std::vector<uint32_t> seen_;  // per id: the query that last found it
  uint32_t query_ = 0;
};

}  // namespace engine
