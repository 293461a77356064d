/*
 * Paints one of a fixed set of icons by testing each pixel centre against a rounded square and
 * then against the chosen look's boxes. Box edges are fractions of the side, so the artwork scales
 * with kIconSide. The buffer starts transparent, and only pixels inside the rounded square are
 * written, fully opaque.
 */
#include "kits/adsdk/creative_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kits::AudienceNetwork {

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

struct Box {
  float x0, y0, x1, y1;  // fractions of the side
  Rgb color;
};

struct Look {
  Rgb background;
  Box parts[6];
  int count;
};

// A tank on olive, four puzzle tiles on sea blue, a chequered flag on orange.
constexpr Look kLooks[] = {
    {{78, 96, 52},
     {{0.16f, 0.56f, 0.84f, 0.74f, {40, 48, 30}},
      {0.32f, 0.42f, 0.62f, 0.58f, {120, 140, 84}},
      {0.60f, 0.47f, 0.90f, 0.52f, {120, 140, 84}},
      {0.14f, 0.74f, 0.86f, 0.82f, {25, 25, 25}}},
     4},
    {{34, 96, 168},
     {{0.20f, 0.20f, 0.48f, 0.48f, {250, 210, 80}},
      {0.52f, 0.20f, 0.80f, 0.48f, {240, 240, 240}},
      {0.20f, 0.52f, 0.48f, 0.80f, {240, 240, 240}},
      {0.52f, 0.52f, 0.80f, 0.80f, {250, 120, 90}}},
     4},
    {{224, 112, 32},
     {{0.22f, 0.18f, 0.27f, 0.84f, {60, 40, 30}},
      {0.27f, 0.18f, 0.43f, 0.34f, {20, 20, 20}},
      {0.43f, 0.18f, 0.59f, 0.34f, {250, 250, 250}},
      {0.59f, 0.18f, 0.75f, 0.34f, {20, 20, 20}},
      {0.27f, 0.34f, 0.43f, 0.50f, {250, 250, 250}},
      {0.43f, 0.34f, 0.75f, 0.50f, {20, 20, 20}}},
     6},
};

}  // namespace

engine::Picture creativeIcon(int index) {
  constexpr int n = sizeof(kLooks) / sizeof(kLooks[0]);
  // The second modulo brings negative indexes into range: with three looks, -1 gives -1, then 2,
  // then 2, while 4 gives 1.
  const Look& look = kLooks[((index % n) + n) % n];
  engine::Picture p;
  p.width = p.height = kIconSide;
  p.rgba.assign(static_cast<std::size_t>(kIconSide) * kIconSide * 4, 0);
  const float side = static_cast<float>(kIconSide), corner = side * 0.18f;
  for (int y = 0; y < kIconSide; ++y)
    for (int x = 0; x < kIconSide; ++x) {
      const float fx = (static_cast<float>(x) + 0.5f), fy = (static_cast<float>(y) + 0.5f);
      // Distance outside the rounded square's inner rectangle.
      const float dx = std::max({corner - fx, fx - (side - corner), 0.f});
      const float dy = std::max({corner - fy, fy - (side - corner), 0.f});
      // With side 96 the corner radius is 17.28, squared about 298.6. Pixel (4, 4) has dx = dy =
      // 12.78, sum about 326.7, and stays transparent; pixel (5, 5) sums to about 277.6 and is
      // painted.
      if (dx * dx + dy * dy > corner * corner) continue;
      Rgb c = look.background;
      // Later boxes cover earlier ones, so their order in the table matters. The far edges are
      // exclusive, so boxes that share an edge never claim the same pixel.
      for (int i = 0; i < look.count; ++i) {
        const Box& b = look.parts[i];
        if (fx >= b.x0 * side && fx < b.x1 * side && fy >= b.y0 * side && fy < b.y1 * side)
          c = b.color;
      }
      std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * kIconSide + x) * 4];
      px[0] = c.r;
      px[1] = c.g;
      px[2] = c.b;
      px[3] = 255;
    }
  return p;
}

}  // namespace kits::AudienceNetwork
