/*
 * Reads a whole text as a finite double or a bounded integer: a leading plus is dropped,
 * std::from_chars parses, and text left over, as in "1.5x", gives nullopt.
 */
#include "engine/core/decimal.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// from_chars takes no leading '+'; people write one.
std::string_view withoutPlus(std::string_view text) {
  // A second sign keeps the plus in place, so "+-3" is refused instead of being read as -3.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
  return text;
}

bool plainDecimal(std::string_view t) {
  for (char c : t) {
    const bool ok =
        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!ok) return false;
  }
  return !t.empty();
}

}  // namespace

std::optional<double> readDecimal(std::string_view text) {
  const std::string_view t = withoutPlus(text);
  // Keeps out "inf" and "nan", which from_chars would otherwise parse.
  if (!plainDecimal(t)) return std::nullopt;
  double v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // Overflow such as "1e999" ends here too.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long long> readWholeDecimal(std::string_view text, long long lo, long long hi) {
  const std::string_view t = withoutPlus(text);
  long long v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || v < lo || v > hi)
    return std::nullopt;
  return v;
}

}  // namespace engine
