// Contrast as readers see it, measured on screenshots: relative luminance, contrast ratios and
// the contrast of a text against what lies right round its letters.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/rect.h"
#include "render/screenshot.h"

namespace rendertest {

// Relative luminance of an sRGB pixel, 0..1, as contrast ratios are defined on.
inline double relativeLuminance(const uint8_t* p) {
  auto lin = [](uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

inline double contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// A text's contrast as a reader sees it: its letters (the pixels near its own colour) against
// what lies right round them (the pixels one to three pixels off a letter that are not letter).
inline double textContrast(const render::Pixels& px, const engine::Rect& r,
                           double letterLuminance) {
  const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
  const int x1 = std::min(px.width, static_cast<int>(r.x + r.width));
  const int y1 = std::min(px.height, static_cast<int>(r.y + r.height));
  auto letter = [&](int x, int y) {
    return std::abs(relativeLuminance(px.at(x, y)) - letterLuminance) < 0.08;
  };
  std::vector<double> round;
  int letters = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (letter(x, y)) {
        ++letters;
        continue;
      }
      bool near = false;
      for (int dy = -3; dy <= 3 && !near; ++dy)
        for (int dx = -3; dx <= 3 && !near; ++dx) {
          const int u = x + dx, v = y + dy;
          near = u >= x0 && u < x1 && v >= y0 && v < y1 && letter(u, v);
        }
      if (near) round.push_back(relativeLuminance(px.at(x, y)));
    }
  if (letters < 10) return 0.0;  // no letters found: nothing readable
  return contrast(letterLuminance, median(round));
}

}  // namespace rendertest
