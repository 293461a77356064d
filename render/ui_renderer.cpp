#include "render/ui_renderer.h"

#include <imgui.h>
#include <algorithm>
#include <cfloat>

namespace render {

namespace {

ImU32 toImColor(const engine::Color& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Where text of `size` starts inside `r` for the alignment.
ImVec2 alignedOrigin(const engine::Rect& r, ImVec2 size, engine::TextAlignment a) {
  const int i = static_cast<int>(a);
  const int column = i % 3, row = i / 3;  // left/centre/right, upper/middle/lower
  const float x = r.x + (r.width - size.x) * 0.5f * static_cast<float>(column);
  const float y = r.y + (r.height - size.y) * 0.5f * static_cast<float>(row);
  return ImVec2(x, y);
}

void drawText(ImDrawList& list, const std::string& text, float pixels, const engine::Rect& r,
              engine::TextAlignment a, ImU32 color) {
  if (text.empty()) return;
  ImFont* font = ImGui::GetFont();
  const float size = pixels > 0.f ? pixels : ImGui::GetFontSize();
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.f, text.c_str());
  list.AddText(font, size, alignedOrigin(r, extent, a), color, text.c_str());
}

}  // namespace

engine::Rect visibleRect(const engine::UiDrawItem& item) {
  engine::Rect r = item.rect;
  if (item.kind == engine::UiDrawItem::Kind::Image && item.filled)
    r.width *= std::clamp(item.fillAmount, 0.f, 1.f);
  return r;
}

void UiRenderer::draw(const std::vector<engine::UiDrawItem>& items, ImDrawList& background) {
  for (const engine::UiDrawItem& item : items) {
    const ImU32 color = toImColor(item.color);
    if (item.kind == engine::UiDrawItem::Kind::Text) {
      drawText(background, item.text, item.fontPixels, item.rect, item.alignment, color);
      continue;
    }
    const engine::Rect r = visibleRect(item);
    if (r.width <= 0.f || r.height <= 0.f) continue;
    background.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), color);
  }
}

void UiRenderer::drawGui(const std::vector<engine::GuiItem>& items, ImDrawList& foreground) {
  const ImU32 text = IM_COL32(255, 255, 255, 255);
  for (const engine::GuiItem& item : items) {
    const engine::Rect& r = item.rect;
    if (item.kind == engine::GuiItem::Kind::Button) {
      const ImU32 fill = item.pressed ? IM_COL32(90, 110, 150, 230) : IM_COL32(50, 55, 65, 220);
      foreground.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), fill, 4.f);
      foreground.AddRect(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height),
                         IM_COL32(200, 200, 210, 255), 4.f);
      drawText(foreground, item.text, 0.f, r, engine::TextAlignment::MiddleCenter, text);
    } else {
      drawText(foreground, item.text, 0.f, r, engine::TextAlignment::MiddleLeft, text);
    }
  }
}

}  // namespace render
