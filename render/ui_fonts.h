// The UI typeface in ImGui's atlas, rasterised from the same TTF that engine/ui measures with, at
// a few pixel sizes; text is drawn from the nearest size at or above the one asked for, so it is
// sharp and its widths match the engine's measurements. Call loadUiFonts once after the ImGui
// context exists and before its first frame.
#pragma once

struct ImFont;

namespace render {

// False (the ImGui default font stays) when the TTF cannot be read.
bool loadUiFonts();
ImFont* uiFontFor(float pixels);

}  // namespace render
