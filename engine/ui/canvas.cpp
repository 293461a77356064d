/*
 * Works out how many pixels a canvas unit takes, from the screen size and the reference
 * resolution, and remembers the last answer. The memo is checked against its inputs on each call,
 * so the public fields can be changed directly with no need to invalidate it.
 */
#include "engine/ui/canvas.h"

#include <bit>
#include <cmath>

#include "engine/input/input.h"

namespace engine {

const ClassInfo& Canvas::staticClassInfo() {
  static const auto info = describeClass<Canvas, Component>("Canvas", [](auto& c) {
    c.field("referenceWidth", &Canvas::referenceWidth);
    c.field("referenceHeight", &Canvas::referenceHeight);
    c.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    c.getter("scaleFactor", [](const Canvas& self) { return self.scaleFactor(); });
  });
  return info;
}

float Canvas::scaleFactor() const {
  // Without a usable reference size a unit is one pixel; this also keeps the divisions below away
  // from zero.
  if (referenceWidth <= 0.f || referenceHeight <= 0.f) return 1.f;
  const int screenWidth = Input::screenWidth();
  const int screenHeight = Input::screenHeight();
  ScaleMemo& k = scaleMemo_;
  const auto refW = std::bit_cast<uint32_t>(referenceWidth);
  const auto refH = std::bit_cast<uint32_t>(referenceHeight);
  const auto match = std::bit_cast<uint32_t>(matchWidthOrHeight);
  if (k.screenWidth == screenWidth && k.screenHeight == screenHeight && k.referenceWidth == refW &&
      k.referenceHeight == refH && k.match == match)
    return k.scale;
  const float w = static_cast<float>(screenWidth) / referenceWidth;
  const float h = static_cast<float>(screenHeight) / referenceHeight;
  // Blend in log space so a width match and a height match meet halfway symmetrically.
  const float m = clamp01(matchWidthOrHeight);
  // With a 1920x1080 reference and a 3840x540 screen, w is 2 and h is 0.5. A match of 0.5 averages
  // their logarithms, 1 and -1, to 0 and gives a scale of 1, where a plain average would give
  // 1.25.
  k = {screenWidth, screenHeight, refW,
       refH,        match,        std::exp2(std::log2(w) * (1.f - m) + std::log2(h) * m)};
  return k.scale;
}

Rect Canvas::screenRect() {
  return {0.f, 0.f, static_cast<float>(Input::screenWidth()),
          static_cast<float>(Input::screenHeight())};
}

}  // namespace engine
