#include "engine/core/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

std::string formatInt(long long v) {
  return std::to_string(v);
}

namespace {
// Rounds a fixed-notation decimal text to one decimal, halves away from zero.
std::string roundOneDecimal(std::string s) {
  bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  std::size_t dot = s.find('.');
  std::string whole = dot == std::string::npos ? s : s.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
  frac.resize(2, '0');
  std::string digits = whole;  // value * 10, truncated
  digits.push_back(frac[0]);
  if (frac[1] >= '5') {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
      digits[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      std::string carried(1, '1');
      carried += digits;
      digits.swap(carried);
    } else
      digits[static_cast<std::size_t>(i)]++;
  }
  std::string out = digits.size() > 1 ? digits.substr(0, digits.size() - 1) : std::string(1, '0');
  out += '.';
  out += digits.back();
  if (negative && out != "0.0") return "-" + out;
  return out;
}
}  // namespace

// Rounding works on the shortest decimal text of the value, so 6.25 gives "6.3" and a float
// 0.35 gives "0.4" however the binary value falls.
std::string formatOneDecimal(double v) {
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return roundOneDecimal(std::string(buf, res.ptr));
}

std::string formatOneDecimal(float v) {
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return roundOneDecimal(std::string(buf, res.ptr));
}

std::string formatPercent(double fill) {
  double pct = std::stod(formatShortest(fill * 100.0));
  double r = std::nearbyint(pct);  // default rounding mode: half to even
  return formatInt(static_cast<long long>(r));
}

std::string formatShortest(float v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string formatShortest(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace engine
