// Breaks a text widget's text into the lines it shows in its rectangle, with the UI font's real
// metrics: at explicit newlines, and (when wrapping) between words, a word wider than the
// rectangle being split between letters. Headless code (the layout check) and the window use the
// same result, so a text that fits here fits on screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rect.h"

namespace engine {

class Font;

struct TextLine {
  std::string text;
  float width = 0.f;  // pixels
};

struct TextBlock {
  std::vector<TextLine> lines;
  float width = 0.f;   // of the widest line
  float height = 0.f;  // lines times the line height
  // Whether the block is wider or taller than the rectangle it was laid out for.
  bool overflows(const Rect& r) const;
};

TextBlock layoutText(std::string_view text, float pixels, float maxWidth, bool wrap,
                     const Font& font);

}  // namespace engine
