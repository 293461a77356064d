// A screen rectangle in pixels: x, y of the top-left corner (y down), width and height.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

struct Rect {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Half-open, so two rects that share an edge never both contain a point.
  bool contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
  std::string inspectText() const;
};

}  // namespace engine
