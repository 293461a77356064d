/*
 * Paints named pictures out of ImGui shapes. paintPicture() finds the name in the table from
 * painters(), clips to the rect and calls the painter with a Canvas, which turns 0..1 coordinates
 * into screen pixels and multiplies the colours made with c() by the tint. Painters lay shapes
 * down back to front, so the order of their calls decides what covers what. Some build a second
 * Canvas on the same draw list to give an icon its own rect or tint.
 */
#include "render/picture_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace render {

namespace {

// Maps picture coordinates (0..1 across the rect) to the screen, tinting every colour.
struct Canvas {
  engine::Rect r;
  engine::Color tint;
  // A reference, so a Canvas is good only while the draw list lives.
  ImDrawList& list;

  ImVec2 p(float u, float v) const { return ImVec2(r.x + u * r.width, r.y + v * r.height); }
  // Lengths follow the shorter side, so circles stay round: in a 200 x 100 rect s(0.1) is 10
  // pixels, while 0.1 across through p() is 20.
  float s(float u) const { return u * std::min(r.width, r.height); }
  ImU32 c(float red, float green, float blue, float alpha = 1.f) const {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(red * tint.r, green * tint.g, blue * tint.b, alpha * tint.a));
  }
  void rect(float u0, float v0, float u1, float v1, ImU32 col, float round = 0.f) const {
    list.AddRectFilled(p(u0, v0), p(u1, v1), col, s(round));
  }
  void gradient(float u0, float v0, float u1, float v1, ImU32 top, ImU32 bottom) const {
    // ImGui takes the corners clockwise from the upper left, so this order blends from top to
    // bottom.
    list.AddRectFilledMultiColor(p(u0, v0), p(u1, v1), top, top, bottom, bottom);
  }
  // The points must go round a convex shape, clockwise on screen as the callers here give them;
  // ImGui's smoothed edges rely on that direction.
  void poly(std::initializer_list<ImVec2> uv, ImU32 col) const {
    std::vector<ImVec2> pts;
    for (ImVec2 q : uv)
      pts.push_back(p(q.x, q.y));
    list.AddConvexPolyFilled(pts.data(), static_cast<int>(pts.size()), col);
  }
  void tri(ImVec2 a, ImVec2 b, ImVec2 d, ImU32 col) const {
    list.AddTriangleFilled(p(a.x, a.y), p(b.x, b.y), p(d.x, d.y), col);
  }
  // An ellipse of radii ru, rv in fractions of the rect's width and height.
  void ellipse(float u, float v, float ru, float rv, ImU32 col) const {
    constexpr int kSegments = 28;
    ImVec2 pts[kSegments];
    for (int i = 0; i < kSegments; ++i) {
      // The last angle stops one segment short of a full turn, so the first point is not repeated;
      // ImGui closes the shape.
      const float a = 6.2831853f * static_cast<float>(i) / kSegments;
      pts[i] = p(u + ru * std::cos(a), v + rv * std::sin(a));
    }
    list.AddConvexPolyFilled(pts, kSegments, col);
  }
  void circle(float u, float v, float radius, ImU32 col) const {
    list.AddCircleFilled(p(u, v), s(radius), col, 32);
  }
  void line(float u0, float v0, float u1, float v1, ImU32 col, float width) const {
    // Held to at least one pixel, so fine lines survive in a small rect: 0.004 of 100 pixels would
    // be 0.4.
    list.AddLine(p(u0, v0), p(u1, v1), col, std::max(1.f, s(width)));
  }
};

// A figure standing at (u, v = feet), `h` tall, in one colour; `rifle` adds a gun held across.
void soldier(const Canvas& k, float u, float v, float h, ImU32 col, bool rifle) {
  // In a 400 x 200 rect an h of 0.2 is 40 pixels tall and w becomes 0.1, also 40 pixels across.
  const float w = h * k.r.height / k.r.width;  // keeps the figure upright in wide rects
  // circle() scales by the shorter side, so the height over that side is multiplied in to keep the
  // head at 0.09 of the figure's height.
  k.circle(u, v - h * 0.9f, h * 0.09f * k.r.height / std::min(k.r.width, k.r.height), col);
  k.poly({{u - w * 0.12f, v - h * 0.78f},
          {u + w * 0.12f, v - h * 0.78f},
          {u + w * 0.1f, v - h * 0.42f},
          {u - w * 0.1f, v - h * 0.42f}},
         col);
  // The legs start at 0.44 h, a little above the torso's lower edge at 0.42 h, so no gap shows at
  // the hips.
  k.poly({{u - w * 0.1f, v - h * 0.44f},
          {u - w * 0.01f, v - h * 0.44f},
          {u - w * 0.06f, v},
          {u - w * 0.14f, v}},
         col);
  k.poly({{u + w * 0.01f, v - h * 0.44f},
          {u + w * 0.1f, v - h * 0.44f},
          {u + w * 0.14f, v},
          {u + w * 0.06f, v}},
         col);
  if (rifle) k.line(u - w * 0.2f, v - h * 0.52f, u + w * 0.32f, v - h * 0.7f, col, h * 0.05f);
}

void story1(const Canvas& k) {
  // Dusk over the valley the terrorists hold.
  k.gradient(0, 0, 1, 0.62f, k.c(0.16f, 0.1f, 0.22f), k.c(0.86f, 0.45f, 0.2f));
  // Drawn before the hills, which then hide its lower part.
  k.circle(0.7f, 0.55f, 0.12f, k.c(1.f, 0.72f, 0.3f));
  k.poly({{0.f, 0.62f}, {0.18f, 0.36f}, {0.34f, 0.62f}}, k.c(0.3f, 0.18f, 0.2f));
  k.poly({{0.22f, 0.62f}, {0.46f, 0.3f}, {0.7f, 0.62f}}, k.c(0.36f, 0.22f, 0.22f));
  k.poly({{0.6f, 0.62f}, {0.84f, 0.4f}, {1.f, 0.55f}, {1.f, 0.62f}}, k.c(0.3f, 0.18f, 0.2f));
  k.gradient(0, 0.62f, 1, 1, k.c(0.55f, 0.4f, 0.25f), k.c(0.3f, 0.2f, 0.12f));
  // A village with a watch tower.
  for (int i = 0; i < 4; ++i) {
    // Houses 0.09 wide every 0.11 leave gaps of 0.02; the odd ones have lower roofs, but they
    // share the ground line at 0.68.
    const float u = 0.08f + 0.11f * static_cast<float>(i);
    k.rect(u, 0.54f + 0.02f * static_cast<float>(i % 2), u + 0.09f, 0.68f, k.c(0.2f, 0.14f, 0.1f));
  }
  k.rect(0.52f, 0.38f, 0.55f, 0.68f, k.c(0.18f, 0.12f, 0.09f));
  k.rect(0.5f, 0.35f, 0.57f, 0.4f, k.c(0.18f, 0.12f, 0.09f));
  // Armed men on the ridge.
  const ImU32 dark = k.c(0.06f, 0.04f, 0.05f);
  for (int i = 0; i < 5; ++i)
    soldier(k, 0.62f + 0.07f * static_cast<float>(i), 0.8f + 0.01f * static_cast<float>(i % 2),
            0.2f, dark, true);
}

void helicopter(const Canvas& k, float u, float v, float size, ImU32 body, ImU32 rotor) {
  // size is a fraction of the rect's width, and b is the same pixel length as a fraction of its
  // height: in 400 x 200, size 0.2 gives a 0.2 and b 0.4, both 80 pixels. The nose points left and
  // the tail reaches u + 1.02 a.
  const float a = size, b = size * k.r.width / k.r.height;  // round body in wide rects
  k.ellipse(u, v, a * 0.5f, b * 0.22f, body);
  k.poly({{u + a * 0.3f, v - b * 0.04f},
          {u + a * 1.0f, v - b * 0.02f},
          {u + a * 1.0f, v + b * 0.03f},
          {u + a * 0.3f, v + b * 0.08f}},
         body);
  k.poly({{u + a * 0.92f, v - b * 0.16f},
          {u + a * 1.02f, v - b * 0.16f},
          {u + a * 1.02f, v + b * 0.03f},
          {u + a * 0.95f, v + b * 0.03f}},
         body);
  // Line widths are fractions of the rect, not of size, so they stay the same when the helicopter
  // is drawn smaller.
  k.line(u - a * 0.9f, v - b * 0.27f, u + a * 0.9f, v - b * 0.25f, rotor, 0.012f);
  k.rect(u - a * 0.02f, v - b * 0.27f, u + a * 0.02f, v - b * 0.2f, body);
  k.line(u - a * 0.35f, v + b * 0.26f, u + a * 0.3f, v + b * 0.26f, body, 0.012f);
  // The cockpit glass.
  k.ellipse(u - a * 0.25f, v - b * 0.04f, a * 0.16f, b * 0.1f, k.c(0.5f, 0.75f, 0.9f));
}

void story2(const Canvas& k) {
  // The helicopter flies in low over the mountains at dawn.
  k.gradient(0, 0, 1, 0.7f, k.c(0.35f, 0.55f, 0.8f), k.c(0.85f, 0.8f, 0.65f));
  k.poly({{0.f, 0.75f}, {0.2f, 0.4f}, {0.42f, 0.75f}}, k.c(0.4f, 0.45f, 0.5f));
  k.poly({{0.15f, 0.2f}, {0.2f, 0.4f}, {0.1f, 0.4f}}, k.c(0.95f, 0.95f, 1.f));
  k.poly({{0.3f, 0.75f}, {0.58f, 0.3f}, {0.86f, 0.75f}}, k.c(0.35f, 0.4f, 0.45f));
  // The snow cap shares the peak's apex. At v 0.38 the slopes are 0.28 * 0.08 / 0.45, about 0.05,
  // to either side, so its base just meets them.
  k.poly({{0.58f, 0.3f}, {0.63f, 0.38f}, {0.53f, 0.38f}}, k.c(0.95f, 0.95f, 1.f));
  k.poly({{0.7f, 0.75f}, {0.92f, 0.45f}, {1.f, 0.55f}, {1.f, 0.75f}}, k.c(0.4f, 0.45f, 0.5f));
  // Starts above the mountains' base at 0.75, so the meadow covers their lower edge.
  k.gradient(0, 0.72f, 1, 1, k.c(0.3f, 0.42f, 0.22f), k.c(0.15f, 0.25f, 0.12f));
  helicopter(k, 0.42f, 0.3f, 0.2f, k.c(0.2f, 0.26f, 0.18f), k.c(0.1f, 0.1f, 0.1f, 0.8f));
  // Dust blown up below it.
  for (int i = 0; i < 6; ++i)
    k.circle(0.3f + 0.05f * static_cast<float>(i), 0.78f + 0.01f * static_cast<float>(i % 3), 0.05f,
             k.c(0.8f, 0.75f, 0.6f, 0.35f));
}

void story3(const Canvas& k) {
  // Night jump: the commando comes down under his canopy above the enemy's fires.
  k.gradient(0, 0, 1, 0.75f, k.c(0.03f, 0.04f, 0.12f), k.c(0.12f, 0.14f, 0.28f));
  for (int i = 0; i < 40; ++i) {
    // The stars are scattered by arithmetic on the index, so they stand still from frame to frame.
    // For i = 1, u is 0.548 and v is 2.168 modulo 0.6, which is 0.368; the modulo keeps v above
    // the ground at 0.75.
    const float u = std::fmod(0.137f * static_cast<float>(i * i + 3 * i), 1.f);
    const float v = std::fmod(0.271f * static_cast<float>(i * 7 + 1), 0.6f);
    k.circle(u, v, 0.004f, k.c(0.9f, 0.9f, 1.f, 0.8f));
  }
  k.circle(0.85f, 0.14f, 0.07f, k.c(0.92f, 0.92f, 0.8f));
  k.gradient(0, 0.75f, 1, 1, k.c(0.08f, 0.1f, 0.08f), k.c(0.02f, 0.03f, 0.02f));
  for (int i = 0; i < 3; ++i) {
    const float u = 0.2f + 0.28f * static_cast<float>(i);
    k.circle(u, 0.86f, 0.03f, k.c(1.f, 0.55f, 0.1f, 0.9f));
    k.circle(u, 0.85f, 0.015f, k.c(1.f, 0.9f, 0.4f));
  }
  // Canopy, lines and the man.
  k.list.PathArcTo(k.p(0.5f, 0.32f), k.s(0.2f), 3.14159f, 2.f * 3.14159f, 32);
  // With y growing downwards, pi to two pi runs from left to right over the top. The fill closes
  // the dome along its flat lower edge and empties the path for the next shape.
  k.list.PathFillConvex(k.c(0.3f, 0.38f, 0.25f));
  // The lines meet at 0.56, the height of the man's head: 0.72 - 0.9 * 0.18 is 0.558.
  for (float u : {0.36f, 0.44f, 0.56f, 0.64f})
    k.line(u * 1.f, 0.32f, 0.5f, 0.56f, k.c(0.7f, 0.7f, 0.7f), 0.004f);
  soldier(k, 0.5f, 0.72f, 0.18f, k.c(0.15f, 0.2f, 0.12f), true);
}

void levelTile(const Canvas& k) {
  k.rect(0, 0, 1, 1, k.c(0.22f, 0.32f, 0.2f), 0.08f);
  // The lower colour equals the base colour, so the sheen fades out at half height without a
  // visible edge.
  k.gradient(0.03f, 0.03f, 0.97f, 0.5f, k.c(0.34f, 0.46f, 0.3f), k.c(0.22f, 0.32f, 0.2f));
  k.list.AddRect(k.p(0, 0), k.p(1, 1), k.c(0.75f, 0.85f, 0.6f), k.s(0.08f), 0, 3.f);
}

void lockOverlay(const Canvas& k) {
  k.rect(0, 0, 1, 1, k.c(1.f, 1.f, 1.f), 0.08f);  // the veil, in the widget's own colour
  // A padlock in the corner, light whatever the veil's colour.
  const engine::Color light{0.85f, 0.85f, 0.85f, 1.f};
  // A Canvas with its own tint, so the veil's colour does not reach the padlock.
  const Canvas icon{{k.r.x + k.r.width * 0.62f, k.r.y + k.r.height * 0.06f, k.r.width * 0.32f,
                     k.r.height * 0.32f},
                    light,
                    k.list};
  // The shackle is a whole ring; the body, drawn next from the ring's centre down, hides the lower
  // half and leaves an arch.
  icon.list.AddCircle(icon.p(0.5f, 0.42f), icon.s(0.26f), icon.c(1, 1, 1), 24, icon.s(0.1f));
  icon.rect(0.12f, 0.42f, 0.88f, 1.f, icon.c(1, 1, 1), 0.1f);
  icon.circle(0.5f, 0.66f, 0.09f, icon.c(0.2f, 0.2f, 0.2f));
}

// A speaker (sound) or a note (music), crossed out when off.
void switchIcon(const Canvas& k, bool music, bool on) {
  k.rect(0, 0, 1, 1, on ? k.c(0.2f, 0.45f, 0.25f) : k.c(0.35f, 0.16f, 0.14f), 0.08f);
  const float w = k.r.width, h = k.r.height;
  // The icon is a square of at most 0.62 of the height, set near the top so that the strip below
  // stays free. In a 200 x 100 rect the side is 62 and the icon starts 69 pixels in.
  const float side = std::min(w, h * 0.62f);
  const Canvas icon{{k.r.x + (w - side) * 0.5f, k.r.y + h * 0.06f, side, side},
                    on ? engine::Color{1, 1, 1, 1} : engine::Color{0.6f, 0.6f, 0.6f, 1},
                    k.list};
  const ImU32 white = icon.c(1, 1, 1);
  if (music) {
    icon.circle(0.32f, 0.74f, 0.12f, white);
    icon.circle(0.72f, 0.66f, 0.12f, white);
    icon.rect(0.4f, 0.2f, 0.45f, 0.74f, white);
    icon.rect(0.8f, 0.12f, 0.85f, 0.66f, white);
    icon.poly({{0.4f, 0.2f}, {0.85f, 0.12f}, {0.85f, 0.24f}, {0.4f, 0.32f}}, white);
  } else {
    icon.rect(0.18f, 0.38f, 0.34f, 0.62f, white);
    icon.poly({{0.34f, 0.38f}, {0.56f, 0.18f}, {0.56f, 0.82f}, {0.34f, 0.62f}}, white);
    if (on)
      for (int i = 1; i <= 2; ++i) {
        // Two sound waves of radius 0.16 and 0.28, each 0.8 radians above and below the
        // horizontal. The stroke leaves them open and clears the path before the next.
        icon.list.PathArcTo(icon.p(0.56f, 0.5f), icon.s(0.12f * static_cast<float>(i) + 0.04f),
                            -0.8f, 0.8f, 16);
        icon.list.PathStroke(white, 0, icon.s(0.05f));
      }
  }
  if (!on) {
    // Goes through the dimmed icon tint, so it comes out as 0.6, 0.18, 0.15.
    const ImU32 red = icon.c(1.f, 0.3f, 0.25f);
    icon.line(0.12f, 0.12f, 0.88f, 0.88f, red, 0.08f);
    icon.line(0.88f, 0.12f, 0.12f, 0.88f, red, 0.08f);
  }
}

// A side view of a gun: barrel length, a magazine, a stock, a scope.
struct GunShape {
  float barrel;     // end of the barrel, 0..1 across
  bool magazine;    // a long clip below
  bool stock;       // a shoulder stock
  bool scope;       // a sight on top
  bool wideBarrel;  // shotgun
};

void gun(const Canvas& k, const GunShape& g) {
  const ImU32 metal = k.c(0.18f, 0.18f, 0.2f), wood = k.c(0.45f, 0.3f, 0.18f),
              light = k.c(0.35f, 0.35f, 0.38f);
  const float top = 0.38f, bottom = g.wideBarrel ? 0.52f : 0.48f;
  // A stock needs the space from 0.04 to 0.28, so the rest of the gun moves right.
  const float start = g.stock ? 0.28f : 0.2f;
  k.rect(start, top, g.barrel, bottom, metal);                      // barrel and receiver
  // Covers the first 0.3 of the bar above, so barrel must be greater than start + 0.3 for a barrel
  // to show: the pistol's 0.62 against 0.5 leaves 0.12.
  k.rect(start, top - 0.04f, start + 0.3f, bottom + 0.06f, light);  // receiver
  k.poly({{start + 0.06f, bottom + 0.04f},
          {start + 0.16f, bottom + 0.04f},
          {start + 0.12f, 0.85f},
          {start + 0.02f, 0.85f}},
         g.stock ? wood : metal);  // grip
  if (g.magazine)
    k.poly({{start + 0.2f, bottom + 0.04f},
            {start + 0.29f, bottom + 0.04f},
            {start + 0.33f, 0.9f},
            {start + 0.24f, 0.92f}},
           metal);
  if (g.stock) k.poly({{0.04f, 0.4f}, {start, 0.36f}, {start, 0.56f}, {0.04f, 0.7f}}, wood);
  if (g.scope) {
    k.rect(start + 0.08f, 0.2f, start + 0.36f, 0.3f, metal, 0.04f);
    // The mount fills the gap between the scope's underside at 0.3 and the top of the gun.
    k.rect(start + 0.15f, 0.3f, start + 0.2f, top, metal);
  }
}

// A hand grenade upright: a ribbed olive body, the fuse head, its lever down the side and the
// pull ring.
void grenade(const Canvas& wide) {
  // Drawn in the middle square of its rect, so it keeps its shape in a wide one.
  const float side = std::min(wide.r.width, wide.r.height);
  const Canvas k{{wide.r.x + (wide.r.width - side) * 0.5f, wide.r.y + (wide.r.height - side) * 0.5f,
                  side, side},
                 wide.tint,
                 wide.list};
  const ImU32 olive = k.c(0.33f, 0.38f, 0.22f), dark = k.c(0.2f, 0.24f, 0.13f),
              metal = k.c(0.55f, 0.56f, 0.58f);
  k.ellipse(0.5f, 0.6f, 0.2f, 0.3f, olive);
  // At v 0.46 and 0.74 the body is about 0.177 wide to each side, so ribs reaching 0.17 end just
  // inside it.
  for (const float v : {0.46f, 0.6f, 0.74f})
    k.line(0.33f, v, 0.67f, v, dark, 0.03f);
  k.line(0.5f, 0.32f, 0.5f, 0.88f, dark, 0.03f);
  k.rect(0.42f, 0.2f, 0.58f, 0.32f, metal, 0.02f);
  k.poly({{0.56f, 0.22f}, {0.64f, 0.2f}, {0.7f, 0.6f}, {0.66f, 0.62f}}, metal);  // lever
  k.list.AddCircle(k.p(0.36f, 0.2f), k.s(0.07f), metal, 20, k.s(0.025f));        // ring
}

// A disc in the widget's tint with a light rim that shows on any background.
void roundButton(const Canvas& k) {
  k.circle(0.5f, 0.5f, 0.5f, k.c(1, 1, 1));
  // A fixed colour rather than k.c(), so the rim keeps its shade under a dark tint. Its stroke
  // runs from 0.465 to 0.495 and stays within the disc.
  k.list.AddCircle(k.p(0.5f, 0.5f), k.s(0.48f), IM_COL32(235, 235, 235, 150), 48, k.s(0.03f));
}

void joystickBase(const Canvas& k) {
  k.circle(0.5f, 0.5f, 0.5f, k.c(0.05f, 0.05f, 0.05f, 0.3f));
  k.list.AddCircle(k.p(0.5f, 0.5f), k.s(0.48f), k.c(0.9f, 0.9f, 0.9f, 0.6f), 64, k.s(0.025f));
  // Four notches say which way is which.
  for (const ImVec2 d : {ImVec2(0, -1), ImVec2(0, 1), ImVec2(-1, 0), ImVec2(1, 0)})
    k.line(0.5f + d.x * 0.36f, 0.5f + d.y * 0.36f, 0.5f + d.x * 0.44f, 0.5f + d.y * 0.44f,
           k.c(0.9f, 0.9f, 0.9f, 0.6f), 0.025f);
}

void joystickKnob(const Canvas& k) {
  k.circle(0.5f, 0.5f, 0.5f, k.c(0.95f, 0.7f, 0.2f, 0.85f));
  // The highlight sits up and left; its farthest point is about 0.39 from the centre, inside the
  // knob's 0.5.
  k.circle(0.45f, 0.42f, 0.3f, k.c(1.f, 0.82f, 0.4f, 0.9f));
}

void sliderHandle(const Canvas& k) {
  k.circle(0.5f, 0.5f, 0.5f, k.c(0.95f, 0.95f, 0.95f));
  k.circle(0.5f, 0.5f, 0.3f, k.c(0.85f, 0.65f, 0.2f));
}

const std::map<std::string, std::function<void(const Canvas&)>>& painters() {
  // Built on the first call and kept; a new picture needs only its painter and an entry here.
  static const std::map<std::string, std::function<void(const Canvas&)>> table = {
      {"story_1", story1},
      {"story_2", story2},
      {"story_3", story3},
      {"level_tile", levelTile},
      {"round_button", roundButton},
      {"joystick_base", joystickBase},
      {"joystick_knob", joystickKnob},
      {"slider_handle", sliderHandle},
      {"lock", lockOverlay},
      {"sound_on", [](const Canvas& k) { switchIcon(k, false, true); }},
      {"sound_off", [](const Canvas& k) { switchIcon(k, false, false); }},
      {"music_on", [](const Canvas& k) { switchIcon(k, true, true); }},
      {"music_off", [](const Canvas& k) { switchIcon(k, true, false); }},
      {"grenade", grenade},
      {"gun_pistol",
       [](const Canvas& k) {
         // The values follow GunShape's field order: barrel, magazine, stock, scope, wideBarrel.
         // Reordering the fields would change the guns without a compile error among the flags.
         gun(k, {0.62f, false, false, false, false});
       }},
      {"gun_revolver",
       [](const Canvas& k) {
         gun(k, {0.7f, false, false, false, false});
       }},
      {"gun_uzi",
       [](const Canvas& k) {
         gun(k, {0.66f, true, false, false, false});
       }},
      {"gun_shotgun",
       [](const Canvas& k) {
         gun(k, {0.96f, false, true, false, true});
       }},
      {"gun_mp5",
       [](const Canvas& k) {
         gun(k, {0.8f, true, true, false, false});
       }},
      {"gun_ak47",
       [](const Canvas& k) {
         gun(k, {0.92f, true, true, false, false});
       }},
      {"gun_m4",
       [](const Canvas& k) {
         gun(k, {0.9f, true, true, true, false});
       }},
      {"gun_sniper",
       [](const Canvas& k) {
         gun(k, {0.98f, false, true, true, false});
       }},
  };
  return table;
}

}  // namespace

bool paintPicture(const std::string& name, const engine::Rect& r, const engine::Color& tint,
                  ImDrawList& list) {
  const auto& table = painters();
  auto it = table.find(name);
  if (it == table.end()) return false;
  if (r.width <= 0.f || r.height <= 0.f) return true;
  // The last argument intersects this with the clip already set, so a picture cannot spill out of
  // an enclosing clipped area. The push must be matched by the pop below.
  list.PushClipRect(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), true);
  it->second(Canvas{r, tint, list});
  list.PopClipRect();
  return true;
}

}  // namespace render
