// What the browser toolchain's C++ library (libc++ 13, emscripten 3.1.6) lacks of C++20 and the
// desktop's libstdc++ has: std::bit_cast, the floating-point to_chars/from_chars and
// <coroutine>. The browser build includes this file ahead of every source (cmake/Web.cmake) and
// finds <coroutine> beside it, so the game's code is the same for both toolchains. Numbers are
// written as libstdc++ writes them (shortest text that reads back, %f or %e style, whichever is
// shorter), so traces compare byte for byte.
#pragma once

#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

}  // namespace std

namespace commando_compat {

// The shortest decimal digits that read back as `v` (finite, not negative): digits and the
// exponent of the first digit, as in d.ddd x 10^exp.
template <class F>
inline void shortestDigits(F v, std::string& digits, int& exp) {
  char buf[64];
  for (int p = 1; p <= 17; ++p) {
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(v));
    const F back = std::is_same_v<F, float> ? static_cast<F>(std::strtof(buf, nullptr))
                                            : static_cast<F>(std::strtod(buf, nullptr));
    if (back == v) break;
  }
  char* e = std::strchr(buf, 'e');
  exp = std::atoi(e + 1);
  digits.clear();
  for (char* c = buf; c < e; ++c)
    if (*c != '.') digits.push_back(*c);
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
}

inline std::string fixedText(const std::string& d, int exp) {
  const int n = static_cast<int>(d.size());
  if (exp < 0) return "0." + std::string(static_cast<size_t>(-exp - 1), '0') + d;
  if (exp + 1 >= n) return d + std::string(static_cast<size_t>(exp + 1 - n), '0');
  return d.substr(0, static_cast<size_t>(exp + 1)) + "." + d.substr(static_cast<size_t>(exp + 1));
}

inline std::string scientificText(const std::string& d, int exp) {
  std::string s = d.substr(0, 1);
  if (d.size() > 1) s += "." + d.substr(1);
  char e[16];
  std::snprintf(e, sizeof e, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
  return s + e;
}

template <class F>
inline std::to_chars_result write(char* first, char* last, F v,
                                  int style) {  // 0 any, 1 fixed, 2 sci
  std::string s;
  if (std::signbit(v) && !std::isnan(v)) s = "-";
  if (std::isnan(v)) {
    s += std::signbit(v) ? "-nan" : "nan";
  } else if (std::isinf(v)) {
    s += "inf";
  } else if (v == 0) {
    s += style == 2 ? "0e+00" : "0";
  } else {
    std::string d;
    int exp = 0;
    shortestDigits(std::fabs(v), d, exp);
    const std::string f = fixedText(d, exp), e = scientificText(d, exp);
    s += style == 1 ? f : style == 2 ? e : (f.size() <= e.size() ? f : e);
  }
  if (static_cast<size_t>(last - first) < s.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, s.data(), s.size());
  return {first + s.size(), std::errc()};
}

template <class F>
inline std::from_chars_result read(const char* first, const char* last, F& value) {
  // from_chars takes no space, no '+' and no hexadecimal prefix, which strtod would.
  const char* p = first;
  if (p < last && *p == '-') ++p;
  if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' ||
                     *p == 'I' || *p == 'n' || *p == 'N'))
    return {first, std::errc::invalid_argument};
  if (last - p > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    value = 0;  // reads the "0" alone, as from_chars does
    return {p + 1, std::errc()};
  }
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if ((errno == ERANGE && std::isinf(d)) ||
      (std::is_same_v<F, float> && std::isfinite(d) && std::fabs(d) > 3.4028234663852886e38))
    return {stop, std::errc::result_out_of_range};
  value = std::is_same_v<F, float> ? static_cast<F>(std::strtof(text.c_str(), nullptr))
                                   : static_cast<F>(d);
  return {stop, std::errc()};
}

}  // namespace commando_compat

#ifndef __cpp_lib_to_chars
namespace std {
inline to_chars_result to_chars(char* first, char* last, double v) {
  return commando_compat::write(first, last, v, 0);
}
inline to_chars_result to_chars(char* first, char* last, float v) {
  return commando_compat::write(first, last, v, 0);
}
inline to_chars_result to_chars(char* first, char* last, double v, chars_format fmt) {
  return commando_compat::write(first, last, v, fmt == chars_format::fixed ? 1 : 2);
}
inline to_chars_result to_chars(char* first, char* last, float v, chars_format fmt) {
  return commando_compat::write(first, last, v, fmt == chars_format::fixed ? 1 : 2);
}
inline from_chars_result from_chars(const char* first, const char* last, double& v,
                                    chars_format = chars_format::general) {
  return commando_compat::read(first, last, v);
}
inline from_chars_result from_chars(const char* first, const char* last, float& v,
                                    chars_format = chars_format::general) {
  return commando_compat::read(first, last, v);
}
}  // namespace std
#endif
#endif
