/*
 * Reads advance widths from a TrueType file once and keeps them as fractions of the line height,
 * so that one table serves all pixel sizes. Measuring decodes UTF-8 one code point at a time and
 * adds up the advances; the font file is not needed after loading.
 */
#include "engine/ui/font.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

namespace engine {

namespace {

// Latin-1: what the game's texts use and what the window's atlas holds.
constexpr char32_t kCovered = 256;

}  // namespace

std::string uiFontPath() {
  // A variable that is set but empty counts as unset.
  if (const char* p = std::getenv("COMMANDO_FONT"); p && *p) return p;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

const Font& Font::ui() {
  // Built once, on the first call. A failed load still gives a usable Font, and the message is
  // printed just that once.
  static const Font font = [] {
    Font f;
    if (!f.load(uiFontPath()))
      std::fprintf(stderr, "ui: %s; text is measured roughly (install fonts-dejavu-core)\n",
                   f.error().c_str());
    return f;
  }();
  return font;
}

bool Font::load(const std::string& path) {
  // Cleared first, so a load that fails leaves loaded() false even if an earlier one had
  // succeeded.
  advances_.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error_ = "cannot read the font " + path;
    return false;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (bytes.size() < 12 || offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) {
    error_ = "not a TrueType font: " + path;
    return false;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // The window scales glyphs so that ascent to descent is the pixel size; so do we.
  const float unitsPerLine = static_cast<float>(ascent - descent);
  advances_.assign(kCovered, 0.f);
  for (char32_t c = 0; c < kCovered; ++c) {
    int adv = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &adv, &bearing);
    // The descent is normally negative: an ascent of 1900 and a descent of -500 make a line of
    // 2400 units, and an advance of 1200 is stored as 0.5, or 10 pixels at size 20.
    advances_[c] = static_cast<float>(adv) / unitsPerLine;
  }
  fallback_ = advances_[U'?'];
  error_.clear();
  return true;
}

float Font::advance(char32_t c) const {
  // With no font loaded the table is empty and every character takes the fallback: ten characters
  // at 20 pixels measure 0.55 * 10 * 20 = 110.
  if (c < advances_.size()) return advances_[c];
  return fallback_;
}

float Font::width(std::string_view text, float pixels) const {
  float units = 0.f;
  for (size_t i = 0; i < text.size();)
    units += advance(nextCodePoint(text, i));
  return units * pixels;
}

// `i` must be below the text's size on entry. It moves forward by at least one byte whatever the
// input, so loops over a text end.
char32_t nextCodePoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29
  // gives 233, U+00E9.
  char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    const unsigned char n = byte(i + static_cast<size_t>(k));
    if ((n & 0xC0) != 0x80) {
      // Skips only the lead byte, so the byte that broke the sequence is decoded afresh as a
      // possible start.
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (n & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return c;
}

}  // namespace engine
