/*
 * Translates the engine's UI items into ImGui draw list commands, in list order, so later items
 * cover earlier ones. In draw(), text arrives already broken into lines and goes straight to
 * drawBlock; other items try a painted picture, then a texture, then a plain fill, with drawPlate
 * adding the look of each widget state. drawGui() handles the immediate-mode items and breaks
 * their text into lines itself on each call.
 */
#include "render/ui_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "render/picture_painter.h"
#include "render/ui_fonts.h"

namespace render {

namespace {

ImU32 toImColor(const engine::Color& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Light text gets a dark rim, so it reads over a bright sky as well as over dark plates.
bool wantsOutline(ImU32 color) {
  // Weighs the channels by how bright the eye sees them: pure green (0.587) gets a rim, pure red
  // (0.299) does not.
  const ImVec4 c = ImGui::ColorConvertU32ToFloat4(color);
  return c.w > 0.f && 0.299f * c.x + 0.587f * c.y + 0.114f * c.z > 0.5f;
}

// Lines of an already broken text, placed by the alignment and clipped to the rect.
void drawBlock(ImDrawList& list, const engine::TextBlock& block, float pixels,
               const engine::Rect& r, engine::TextAlignment a, ImU32 color) {
  if (block.lines.empty()) return;
  // The alignment is read as a cell of a 3 x 3 grid, row by row, so this relies on the enum's
  // order: value 5 gives column 1.0 (right) and row 0.5 (middle).
  const int i = static_cast<int>(a);
  const float column = static_cast<float>(i % 3) * 0.5f;  // left, centre, right
  const float row = static_cast<float>(i / 3) * 0.5f;     // upper, middle, lower
  ImFont* font = uiFontFor(pixels);
  const float lineHeight = engine::Font::ui().lineHeight(pixels);
  const bool outline = wantsOutline(color);
  // 28 pixel text gets a rim of 2 pixels; from 21 pixels down it stays at 1.5.
  const float rim = std::max(1.5f, pixels / 14.f);
  // The rim takes nine tenths of the text's alpha (255 gives 229), so both fade together.
  const ImU32 dark = IM_COL32(12, 14, 18, (color >> IM_COL32_A_SHIFT & 0xFF) * 9 / 10);
  // A block taller than the rect gives a negative offset when centred, so it overflows evenly at
  // top and bottom and is clipped there.
  float y = r.y + (r.height - block.height) * row;
  list.PushClipRect(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), true);
  for (const engine::TextLine& line : block.lines) {
    const float x = r.x + (r.width - line.width) * column;
    if (!line.text.empty()) {
      // Whole pixels keep the glyphs sharp. y itself stays unrounded, so rounding errors do not
      // add up from line to line.
      const ImVec2 at(std::round(x), std::round(y));
      const char* begin = line.text.c_str();
      const char* end = begin + line.text.size();
      // Eight dark copies, 45 degrees apart, form the rim; they must come before the text, which
      // covers their middle.
      if (outline)
        for (int k = 0; k < 8; ++k) {
          const float angle = 0.785398f * static_cast<float>(k);
          list.AddText(font, pixels,
                       ImVec2(at.x + std::cos(angle) * rim, at.y + std::sin(angle) * rim), dark,
                       begin, end);
        }
      list.AddText(font, pixels, at, color, begin, end);
    }
    // Outside the test above, so that an empty line still takes up its height.
    y += lineHeight;
  }
  list.PopClipRect();
}

void drawText(ImDrawList& list, const std::string& text, float pixels, const engine::Rect& r,
              engine::TextAlignment a, ImU32 color) {
  drawBlock(list, engine::layoutText(text, pixels, r.width, false, engine::Font::ui()), pixels, r,
            a, color);
}

// The GL texture name is widened to pointer size first, as ImTextureID is cast from an integer of
// that width.
ImTextureID asImTexture(unsigned texture) {
  return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

// A picture with a texture fills the rect, tinted by the colour; a filled image shows the same
// share of the picture as of its rect.
bool drawTexture(ImDrawList& list, const engine::UiDrawItem& item, const engine::Rect& r,
                 const engine::Color& tint, float round, const PictureTextureLookup& textures) {
  const unsigned texture = textures ? textures(item.picture) : 0u;
  // Without a lookup or a texture nothing is drawn, and false tells the caller to fall back to a
  // plain fill.
  if (texture == 0) return false;
  // A rect of 200 cut to 50 shows the left quarter of the picture (u = 0.25) rather than squeezing
  // all of it in.
  const float u = item.rect.width > 0.f ? r.width / item.rect.width : 1.f;
  list.AddImageRounded(asImTexture(texture), ImVec2(r.x, r.y),
                       ImVec2(r.x + r.width, r.y + r.height), ImVec2(0.f, 0.f), ImVec2(u, 1.f),
                       toImColor(tint), round);
  return true;
}

// A button's plate: a light edge when it can be pressed, warm with a bright inner edge while held,
// grey and faded when switched off.
void drawPlate(ImDrawList& list, const engine::UiDrawItem& item, const engine::Rect& r,
               const PictureTextureLookup& textures) {
  engine::Color fill = item.color;
  // Held: warmed towards amber, which shows on dark and light plates alike.
  if (item.state == engine::WidgetState::Pressed)
    fill = {fill.r * 0.6f + 0.34f, fill.g * 0.6f + 0.26f, fill.b * 0.6f + 0.08f, fill.a};
  if (item.state == engine::WidgetState::Disabled) {
    const float grey = (fill.r + fill.g + fill.b) / 3.f;
    fill = {grey, grey, grey, fill.a * 0.45f};
  }
  // The radius follows the shorter side: a plate of 200 x 50 gets corners of 4 pixels.
  const float round = std::min(r.width, r.height) * 0.08f;
  const ImVec2 a(r.x, r.y), b(r.x + r.width, r.y + r.height);
  // The order matters: the texture is tried only when paintPicture returns false, and the plain
  // fill only when both do.
  if (!item.picture.empty() && (paintPicture(item.picture, r, fill, list) ||
                                drawTexture(list, item, r, fill, round, textures))) {
    // the picture is the plate
  } else {
    list.AddRectFilled(a, b, toImColor(fill), round);
  }
  switch (item.state) {
    case engine::WidgetState::Normal:
      list.AddRect(a, b, toImColor({0.75f, 0.85f, 0.7f, 0.6f * item.color.a}), round, 0, 2.f);
      break;
    case engine::WidgetState::Pressed:
      // The inset of 2 matches half the line's width of 4, which keeps the edge within the plate.
      list.AddRect(ImVec2(a.x + 2, a.y + 2), ImVec2(b.x - 2, b.y - 2),
                   toImColor({1.f, 0.85f, 0.35f, item.color.a}), round, 0, 4.f);
      break;
    default:
      break;
  }
}

}  // namespace

// Only the width shrinks, so a filled image grows from the left: 200 wide at 0.25 gives 50.
// Amounts outside 0 to 1 are clamped.
engine::Rect visibleRect(const engine::UiDrawItem& item) {
  engine::Rect r = item.rect;
  if (item.kind == engine::UiDrawItem::Kind::Image && item.filled)
    r.width *= std::clamp(item.fillAmount, 0.f, 1.f);
  return r;
}

void UiRenderer::draw(const std::vector<engine::UiDrawItem>& items, ImDrawList& background,
                      const PictureTextureLookup& textures) {
  for (const engine::UiDrawItem& item : items) {
    if (item.kind == engine::UiDrawItem::Kind::Text) {
      drawBlock(background, item.block, item.fontPixels, item.rect, item.alignment,
                toImColor(item.color));
      continue;
    }
    const engine::Rect r = visibleRect(item);
    // An image filled to 0 has no width and ends here. Text has already been handled above and
    // does not pass this test.
    if (r.width <= 0.f || r.height <= 0.f || item.color.a <= 0.f) continue;
    if (item.state != engine::WidgetState::None) {
      drawPlate(background, item, r, textures);
      continue;
    }
    if (!item.picture.empty() && (paintPicture(item.picture, r, item.color, background) ||
                                  drawTexture(background, item, r, item.color, 0.f, textures)))
      continue;
    background.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height),
                             toImColor(item.color));
  }
}

void UiRenderer::drawGui(const std::vector<engine::GuiItem>& items, ImDrawList& foreground,
                         const std::function<bool(const std::string&)>& held) {
  const ImU32 text = IM_COL32(255, 255, 255, 255);
  // Taken from a default-constructed ImmediateGui, so the size is that type's default and not a
  // setting of some live instance.
  const float kGuiPixels = engine::ImmediateGui{}.fontPixels;
  for (const engine::GuiItem& item : items) {
    const engine::Rect& r = item.rect;
    if (item.kind == engine::GuiItem::Kind::Button) {
      // An empty held function is not called. Buttons are known to it by their text, so two with
      // the same text look held together.
      const bool down = item.pressed || (held && held(item.text));
      const ImU32 fill = down ? IM_COL32(90, 110, 150, 230) : IM_COL32(50, 55, 65, 220);
      foreground.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), fill, 4.f);
      foreground.AddRect(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height),
                         down ? IM_COL32(255, 215, 90, 255) : IM_COL32(200, 200, 210, 255), 4.f, 0,
                         down ? 3.f : 1.f);
      drawText(foreground, item.text, kGuiPixels, r, engine::TextAlignment::MiddleCenter, text);
    } else {
      drawText(foreground, item.text, kGuiPixels, r, engine::TextAlignment::MiddleLeft, text);
    }
  }
}

}  // namespace render
