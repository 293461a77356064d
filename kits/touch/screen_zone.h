// The screen area a touch control listens to: a rectangle in pixels from the top-left corner
// (y down), or in fractions of the screen when `relative` is set, so a zone like "the left half"
// follows screen size changes. An empty zone contains nothing.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace kits {

struct ScreenZone {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;
  bool relative = false;

  static ScreenZone pixels(float x, float y, float width, float height);
  static ScreenZone fraction(float x, float y, float width, float height);

  // Top-left corner and size in pixels on a screen of the given size.
  engine::Vec2 topLeft(engine::Vec2 screen) const;
  engine::Vec2 size(engine::Vec2 screen) const;
  engine::Vec2 center(engine::Vec2 screen) const;
  // Half-open, so zones that share an edge never both contain a point.
  bool contains(engine::Vec2 point, engine::Vec2 screen) const;
  engine::Rect toRect(engine::Vec2 screen) const;
  std::string inspectText() const;
};

}  // namespace kits
