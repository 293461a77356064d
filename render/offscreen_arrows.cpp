/*
 * Draws each edge arrow as a notched dart centred on its position and turned to its angle.
 */
#include "render/offscreen_arrows.h"

#include <imgui.h>

#include <cmath>

namespace render {

void drawOffscreenArrows(const std::vector<EdgeArrow>& arrows, ImDrawList& dl) {
  constexpr float kLength = 34.f, kHalfWidth = 18.f, kBack = 10.f;
  const ImU32 fill = IM_COL32(255, 140, 30, 235), rim = IM_COL32(20, 10, 0, 220);
  for (const EdgeArrow& a : arrows) {
    // Screen y grows downwards; the angle counts counter-clockwise from the right.
    const float rad = a.angle * 3.14159265f / 180.f;
    // For angle 90, dir is (0, -1), up the screen, and side is (1, 0), a quarter turn from it.
    const ImVec2 dir(std::cos(rad), -std::sin(rad)), side(-dir.y, dir.x);
    const ImVec2 tip(a.position.x + dir.x * kLength * 0.5f, a.position.y + dir.y * kLength * 0.5f);
    const ImVec2 base(a.position.x - dir.x * kLength * 0.5f, a.position.y - dir.y * kLength * 0.5f);
    const ImVec2 notch(base.x + dir.x * kBack, base.y + dir.y * kBack);
    const ImVec2 left(base.x + side.x * kHalfWidth, base.y + side.y * kHalfWidth);
    const ImVec2 right(base.x - side.x * kHalfWidth, base.y - side.y * kHalfWidth);
    // The notch makes the outline concave, so the fill is two triangles sharing the edge from tip
    // to notch.
    dl.AddTriangleFilled(tip, left, notch, fill);
    dl.AddTriangleFilled(tip, notch, right, fill);
    const ImVec2 outline[] = {tip, left, notch, right};
    dl.AddPolyline(outline, 4, rim, ImDrawFlags_Closed, 3.f);
  }
}

}  // namespace render
