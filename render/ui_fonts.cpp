/*
 * Loads one typeface at several sizes into ImGui's atlas and picks among them by the requested
 * height.
 */
#include "render/ui_fonts.h"

#include <imgui.h>

#include <array>
#include <filesystem>

#include "engine/ui/font.h"

namespace render {

namespace {

// Must stay in ascending order, as uiFontFor takes the first size that is large enough.
constexpr std::array<float, 3> kSizes = {18.f, 30.f, 52.f};
std::array<ImFont*, kSizes.size()> fonts{};

}  // namespace

bool loadUiFonts() {
  const std::string path = engine::uiFontPath();
  fonts.fill(nullptr);
  if (!std::filesystem::exists(path)) return false;
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  for (size_t i = 0; i < kSizes.size(); ++i) {
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 2;
    // Latin-1, as engine/ui measures.
    static const ImWchar ranges[] = {0x20, 0xFF, 0};
    fonts[i] = atlas.AddFontFromFileTTF(path.c_str(), kSizes[i], &config, ranges);
    if (!fonts[i]) return false;
  }
  ImGui::GetIO().FontDefault = fonts[0];
  return true;
}

// A request for 24 gets the 30-pixel font; 60 is above them all and gets the 52-pixel one, to be
// scaled up. Without loaded fonts ImGui's current font is used.
ImFont* uiFontFor(float pixels) {
  for (size_t i = 0; i < kSizes.size(); ++i)
    if (fonts[i] && (pixels <= kSizes[i] || i + 1 == kSizes.size())) return fonts[i];
  return ImGui::GetFont();
}

}  // namespace render
