// The UI's typeface, read from a TTF file, for measuring text without a window: advance widths
// and line height at any pixel size. The window rasterises the same file, so what is measured
// here is what is drawn (no kerning on either side). One shared instance per process.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// DejaVu Sans from fonts-dejavu-core; COMMANDO_FONT points at another TTF.
std::string uiFontPath();

class Font {
 public:
  // The shared UI font, loaded on first use. When the file is missing or broken it is not
  // loaded (loaded() false, error() says why) and measures with a rough fixed width.
  static const Font& ui();

  bool load(const std::string& path);
  bool loaded() const { return !advances_.empty(); }
  const std::string& error() const { return error_; }

  // Width in pixels of one line of UTF-8 text at `pixels` (the line height).
  float width(std::string_view text, float pixels) const;
  float lineHeight(float pixels) const { return pixels; }

 private:
  float advance(char32_t c) const;  // in units of the line height

  std::vector<float> advances_;  // for code points 0..kCovered-1
  float fallback_ = 0.55f;
  std::string error_;
};

// Decodes the UTF-8 code point at `i` and moves `i` past it; malformed bytes read as U+FFFD.
char32_t nextCodePoint(std::string_view text, size_t& i);

}  // namespace engine
