/*
 * Converts a stored rectangle to pixels for a given screen size. topLeft() and size() alone look
 * at `relative`; the other geometry builds on them, so both kinds of zone behave alike.
 */
#include "kits/touch/screen_zone.h"

#include "engine/core/format.h"

namespace kits {

using engine::Vec2;

ScreenZone ScreenZone::pixels(float x, float y, float width, float height) {
  return {x, y, width, height, false};
}

ScreenZone ScreenZone::fraction(float x, float y, float width, float height) {
  return {x, y, width, height, true};
}

// The product is per component: fraction(0.5, 0, 0.5, 1) on 1920 x 1080 has its corner at (960,
// 0), size (960, 1080) and centre (1440, 540).
Vec2 ScreenZone::topLeft(Vec2 screen) const {
  return relative ? Vec2(x, y) * screen : Vec2(x, y);
}

Vec2 ScreenZone::size(Vec2 screen) const {
  return relative ? Vec2(width, height) * screen : Vec2(width, height);
}

Vec2 ScreenZone::center(Vec2 screen) const {
  return topLeft(screen) + size(screen) * 0.5f;
}

bool ScreenZone::contains(Vec2 p, Vec2 screen) const {
  return toRect(screen).contains(p);
}

engine::Rect ScreenZone::toRect(Vec2 screen) const {
  const Vec2 a = topLeft(screen);
  const Vec2 s = size(screen);
  return {a.x, a.y, s.x, s.y};
}

std::string ScreenZone::inspectText() const {
  using engine::formatShortest;
  return formatShortest(x) + " " + formatShortest(y) + " " + formatShortest(width) + " " +
         formatShortest(height) + (relative ? " screen" : " px");
}

}  // namespace kits
