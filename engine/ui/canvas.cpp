#include "engine/ui/canvas.h"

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
  if (referenceWidth <= 0.f || referenceHeight <= 0.f) return 1.f;
  const float w = static_cast<float>(Input::screenWidth()) / referenceWidth;
  const float h = static_cast<float>(Input::screenHeight()) / referenceHeight;
  // Blend in log space so a width match and a height match meet halfway symmetrically.
  const float m = clamp01(matchWidthOrHeight);
  return std::exp2(std::log2(w) * (1.f - m) + std::log2(h) * m);
}

Rect Canvas::screenRect() {
  return {0.f, 0.f, static_cast<float>(Input::screenWidth()),
          static_cast<float>(Input::screenHeight())};
}

}  // namespace engine
