/*
 * Breaks text into lines measured with the font. layoutText cuts at newlines and hands each piece
 * to a Breaker, which wraps it or takes it whole; push() records each line and keeps the widest
 * width. The Breaker writes straight into the caller's block through a reference.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/font.h"

namespace engine {

namespace {

// Half a pixel of slack: positions are rounded when drawn.
constexpr float kSlack = 0.5f;

struct Breaker {
  const Font& font;
  float pixels;
  float maxWidth;
  TextBlock& out;

  void push(std::string line) {
    // Measured before the move below empties the string.
    const float w = font.width(line, pixels);
    out.width = std::max(out.width, w);
    out.lines.push_back({std::move(line), w});
  }

  // A word that does not fit on a line of its own goes letter by letter.
  void splitLongWord(std::string_view word, std::string& line) {
    for (size_t i = 0; i < word.size();) {
      size_t next = i;
      nextCodePoint(word, next);
      const std::string candidate = line + std::string(word.substr(i, next - i));
      // An empty line takes a letter however narrow maxWidth is, so the loop moves on with each
      // step.
      if (!line.empty() && font.width(candidate, pixels) > maxWidth + kSlack) {
        push(std::move(line));
        line = std::string(word.substr(i, next - i));
      } else {
        line = candidate;
      }
      i = next;
    }
  }

  void paragraph(std::string_view text) {
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
      // Every space ends a word, so a double space gives an empty word and is kept inside a line,
      // while leading spaces vanish because the line is still empty.
      const size_t end = std::min(text.find(' ', i), text.size());
      const std::string_view word = text.substr(i, end - i);
      const std::string candidate =
          line.empty() ? std::string(word) : line + " " + std::string(word);
      if (font.width(candidate, pixels) <= maxWidth + kSlack) {
        line = candidate;
      } else {
        if (!line.empty()) push(std::move(line));
        line.clear();
        if (font.width(word, pixels) <= maxWidth + kSlack)
          line = std::string(word);
        else
          splitLongWord(word, line);
      }
      i = end + 1;
    }
    // Runs for an empty paragraph too, so a blank line takes up height.
    push(std::move(line));
  }
};

}  // namespace

bool TextBlock::overflows(const Rect& r) const {
  // The same slack as in wrapping, so a line accepted there is not reported as too wide for that
  // width.
  return width > r.width + kSlack || height > r.height + kSlack;
}

TextBlock layoutText(std::string_view text, float pixels, float maxWidth, bool wrap,
                     const Font& font) {
  TextBlock out;
  if (text.empty()) return out;
  Breaker b{font, pixels, maxWidth, out};
  // The <= lets a final newline open one more, empty line: "a\n" gives two lines.
  for (size_t i = 0; i <= text.size();) {
    const size_t end = std::min(text.find('\n', i), text.size());
    const std::string_view para = text.substr(i, end - i);
    if (wrap)
      b.paragraph(para);
    else
      b.push(std::string(para));
    i = end + 1;
  }
  out.height = static_cast<float>(out.lines.size()) * font.lineHeight(pixels);
  return out;
}

}  // namespace engine
