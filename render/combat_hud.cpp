/*
 * Turns the fight state that CombatFeedback has already worked out into ImGui draw-list shapes, in
 * screen pixels with y down. drawCombatHud picks the scope or the crosshair, then lays the hit
 * marker, hurt edges and off-screen arrows over it, so the order of calls is the order of layers.
 * drawHealthLoss stands apart because it needs the bar's rect and has to go on after the widgets.
 * Nothing is stored between frames: each fade is computed from an age and the matching span in
 * CombatFeedback.
 */
#include "render/combat_hud.h"

#include "render/offscreen_arrows.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr float kPi = 3.14159265358979f;

// Alpha is held to 0..1, so a fade taken from an age past its span gives a clear colour.
ImU32 rgba(float r, float g, float b, float a) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, std::clamp(a, 0.f, 1.f)));
}

void drawScope(ImDrawList& dl, ImVec2 c, float width, float height) {
  const float r = height * 0.44f;
  // The whole diagonal is twice the distance from centre to corner, so the ring's flat outer sides
  // still lie beyond the corners. At 1920 x 1080 the hole's radius is 475, the ring ends at 2203
  // and a corner is 1101 away.
  const float outer = std::hypot(width, height);
  const ImU32 black = rgba(0.f, 0.f, 0.f, 1.f);
  constexpr int kSegments = 64;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 2.f * kPi * static_cast<float>(i) / kSegments;
    const float a1 = 2.f * kPi * static_cast<float>(i + 1) / kSegments;
    const ImVec2 p0(c.x + std::cos(a0) * r, c.y + std::sin(a0) * r);
    const ImVec2 p1(c.x + std::cos(a1) * r, c.y + std::sin(a1) * r);
    const ImVec2 q1(c.x + std::cos(a1) * outer, c.y + std::sin(a1) * outer);
    const ImVec2 q0(c.x + std::cos(a0) * outer, c.y + std::sin(a0) * outer);
    dl.AddQuadFilled(p0, p1, q1, q0, black);
  }
  // A stroke 6 pixels wide straddles the ring's inner edge and covers the short straight sides of
  // its 64 segments.
  dl.AddCircle(c, r, rgba(0.05f, 0.05f, 0.05f, 1.f), kSegments, 6.f);
  const ImU32 line = rgba(0.f, 0.f, 0.f, 0.9f);
  dl.AddLine({c.x - r, c.y}, {c.x - 12.f, c.y}, line, 2.f);
  dl.AddLine({c.x + 12.f, c.y}, {c.x + r, c.y}, line, 2.f);
  dl.AddLine({c.x, c.y - r}, {c.x, c.y - 12.f}, line, 2.f);
  dl.AddLine({c.x, c.y + 12.f}, {c.x, c.y + r}, line, 2.f);
  // Range dots at 0.15, 0.3, 0.45 and 0.6 of the radius, below and to both sides but not above the
  // centre.
  for (int k = 1; k <= 4; ++k) {
    const float d = static_cast<float>(k) * r * 0.15f;
    dl.AddCircleFilled({c.x, c.y + d}, 2.5f, line);
    dl.AddCircleFilled({c.x + d, c.y}, 2.5f, line);
    dl.AddCircleFilled({c.x - d, c.y}, 2.5f, line);
  }
  dl.AddCircleFilled(c, 1.5f, rgba(0.9f, 0.1f, 0.1f, 1.f));
}

// White arms inside a dark rim: the rim shows on sky and sand, the white on shade.
void drawCrosshair(ImDrawList& dl, ImVec2 c, float gap) {
  constexpr float kLength = 12.f;
  const ImU32 rim = rgba(0.f, 0.f, 0.f, 0.85f), white = rgba(1.f, 1.f, 1.f, 1.f);
  const ImVec2 dirs[4] = {{1.f, 0.f}, {-1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f}};
  // All the dark rims go down before any white. With a small gap the arms crowd together at the
  // centre, and a rim drawn later would cover a neighbour's white. At a gap of 10 the white runs
  // from 10 to 22 and the rim from 8.5 to 23.5.
  for (const ImVec2& d : dirs) {
    const ImVec2 from(c.x + d.x * gap, c.y + d.y * gap);
    const ImVec2 to(c.x + d.x * (gap + kLength), c.y + d.y * (gap + kLength));
    // The rim runs a pixel and a half past each end of the white.
    dl.AddLine({from.x - d.x * 1.5f, from.y - d.y * 1.5f}, {to.x + d.x * 1.5f, to.y + d.y * 1.5f},
               rim, 5.f);
  }
  dl.AddCircleFilled(c, 3.f, rim);
  for (const ImVec2& d : dirs)
    dl.AddLine({c.x + d.x * gap, c.y + d.y * gap},
               {c.x + d.x * (gap + kLength), c.y + d.y * (gap + kLength)}, white, 2.f);
  dl.AddCircleFilled(c, 1.5f, white);
}

void drawHitMarker(ImDrawList& dl, ImVec2 c, float age, bool head) {
  // Falls in a straight line from 1 at age 0; at 0.15 of the 0.3 seconds it is 0.5.
  const float fade = 1.f - age / CombatFeedback::kMarkerSeconds;
  const float from = head ? 12.f : 10.f, to = head ? 30.f : 20.f;
  const ImU32 col = head ? rgba(1.f, 0.15f, 0.1f, fade) : rgba(1.f, 1.f, 1.f, fade);
  const float thick = head ? 4.f : 2.5f;
  // The four sign pairs make the four diagonal strokes. The factor 0.707 turns a distance along
  // the diagonal into its x and y parts, so `from` and `to` are true distances from the centre.
  for (float sx : {-1.f, 1.f})
    for (float sy : {-1.f, 1.f})
      dl.AddLine({c.x + sx * from * 0.707f, c.y + sy * from * 0.707f},
                 {c.x + sx * to * 0.707f, c.y + sy * to * 0.707f}, col, thick);
  if (head) dl.AddCircle(c, 36.f, rgba(1.f, 0.15f, 0.1f, fade * 0.8f), 32, 3.f);
}

// A red band along one edge, strongest at the edge and gone `depth` pixels in, centred on
// `along` (pixels along that edge).
void edgeBand(ImDrawList& dl, int edge, float along, float length, float width, float height,
              float alpha) {
  constexpr float kDepth = 80.f;
  // The clear end keeps the same red with zero alpha, so the blend between them changes only in
  // strength and not in hue.
  const ImU32 red = rgba(0.85f, 0.f, 0.f, alpha), clear = rgba(0.85f, 0.f, 0.f, 0.f);
  const float lo = along - length * 0.5f, hi = along + length * 0.5f;
  // The four colours go clockwise from the upper left: upper left, upper right, lower right, lower
  // left. Each case puts red on the two corners that touch the screen's edge.
  switch (edge) {
    case 0:  // left
      dl.AddRectFilledMultiColor({0.f, lo}, {kDepth, hi}, red, clear, clear, red);
      break;
    case 1:  // right
      dl.AddRectFilledMultiColor({width - kDepth, lo}, {width, hi}, clear, red, red, clear);
      break;
    case 2:  // top
      dl.AddRectFilledMultiColor({lo, 0.f}, {hi, kDepth}, red, red, clear, clear);
      break;
    default:  // bottom
      dl.AddRectFilledMultiColor({lo, height - kDepth}, {hi, height}, clear, clear, red, red);
      break;
  }
}

void drawHurtEdge(ImDrawList& dl, const HurtEdge& h, float width, float height) {
  const float alpha = 0.75f * (1.f - h.age / CombatFeedback::kHurtSeconds);
  // No direction to show, so each edge gets a band of its full length, at 0.6 of the usual
  // strength: 0.45 instead of 0.75 when fresh.
  if (h.angle >= kNoDirection) {
    edgeBand(dl, 0, height * 0.5f, height, width, height, alpha * 0.6f);
    edgeBand(dl, 1, height * 0.5f, height, width, height, alpha * 0.6f);
    edgeBand(dl, 2, width * 0.5f, width, width, height, alpha * 0.6f);
    edgeBand(dl, 3, width * 0.5f, width, width, height, alpha * 0.6f);
    return;
  }
  // From the centre along the angle (y down on screen) to where it leaves the screen.
  const float a = glm::radians(h.angle);
  const float dx = std::cos(a), dy = -std::sin(a);
  // tx and ty are the distances along the ray to the side edges and to the top or bottom. A ray
  // almost parallel to an edge gets a huge distance instead of a division by nearly zero, so the
  // other edge wins.
  const float tx = std::abs(dx) > 1e-5f ? width * 0.5f / std::abs(dx) : 1e9f;
  const float ty = std::abs(dy) > 1e-5f ? height * 0.5f / std::abs(dy) : 1e9f;
  // The nearer crossing is where the ray leaves the screen. For 30 degrees at 1920 x 1080, tx is
  // 1108 and ty is 1080, so the band lies on the top edge, centred at x = 960 + 0.866 * 1080 =
  // 1895.
  const float t = std::min(tx, ty);
  const float x = width * 0.5f + dx * t, y = height * 0.5f + dy * t;
  if (tx < ty)
    edgeBand(dl, dx < 0.f ? 0 : 1, y, height * 0.45f, width, height, alpha);
  else
    edgeBand(dl, dy < 0.f ? 2 : 3, x, width * 0.35f, width, height, alpha);
}

}  // namespace

void drawCombatHud(const CombatFeedback& f, ImDrawList& dl, float width, float height) {
  if (!f.hasPlayer()) return;
  const ImVec2 c(width * 0.5f, height * 0.5f);
  // The scope is tested first and replaces the crosshair; without it, a dead player gets no
  // crosshair either. The markers that follow lie over the scope's black surround.
  if (f.scoped())
    drawScope(dl, c, width, height);
  else if (!f.dead())
    drawCrosshair(dl, c, f.crosshairGap());
  if (f.hitMarkerAge() >= 0.f) drawHitMarker(dl, c, f.hitMarkerAge(), f.hitMarkerIsHead());
  for (const HurtEdge& h : f.hurtEdges())
    drawHurtEdge(dl, h, width, height);
  drawOffscreenArrows(f.offscreenArrows(), dl);
}

void drawHealthLoss(const CombatFeedback& f, ImDrawList& dl, const engine::Rect& bar) {
  if (!f.hasPlayer() || f.lossAge() < 0.f || bar.width <= 0.f) return;
  const float fade = 1.f - f.lossAge() / CombatFeedback::kLossSeconds;
  // Fill fractions become pixels along the bar: with x 100 and width 200, a loss from 0.75 to 0.5
  // covers 200 to 250. An empty or reversed span draws nothing.
  const float x0 = bar.x + bar.width * f.lossTo(), x1 = bar.x + bar.width * f.lossFrom();
  if (x1 <= x0) return;
  dl.AddRectFilled({x0, bar.y}, {x1, bar.y + bar.height}, rgba(1.f, 0.85f, 0.35f, fade));
}

}  // namespace render
