/*
 * Converts the optional argument of a named operation between text and typed values. parseArg
 * reads text strictly for one kind, and convertArg takes any Arg, sending text through parseArg
 * and the other values through a number. argToText goes the other way and also serves convertArg
 * when text is wanted.
 */
#include "engine/core/arg.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/core/decimal.h"
#include "engine/core/format.h"

namespace engine {

const char* argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None:
      return "none";
    case ArgKind::Bool:
      return "bool";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::Text:
      return "text";
  }
  return "?";
}

// On failure out keeps its old value, except for None, which clears it before checking that the
// text is empty. Bool accepts just the four lowercase spellings below, so "True" fails.
bool parseArg(ArgKind kind, const std::string& text, Arg& out) {
  switch (kind) {
    case ArgKind::None:
      out = std::monostate{};
      return text.empty();
    case ArgKind::Bool:
      if (text == "true" || text == "1")
        out = true;
      else if (text == "false" || text == "0")
        out = false;
      else
        return false;
      return true;
    case ArgKind::Int: {
      const auto v = readWholeDecimal(text, INT_MIN, INT_MAX);
      if (!v) return false;
      out = static_cast<int>(*v);
      return true;
    }
    case ArgKind::Float: {
      // A NaN or an infinity reaches no operation: "ApplyDamage nan" made the player immortal.
      const auto v = readDecimal(text);
      // The range is checked before narrowing to float: 1e39 is refused because FLT_MAX is about
      // 3.4e38.
      if (!v || std::fabs(*v) > FLT_MAX) return false;
      out = static_cast<float>(*v);
      return true;
    }
    case ArgKind::Text:
      out = text;
      return true;
  }
  return false;
}

bool convertArg(ArgKind kind, const Arg& in, Arg& out) {
  if (kind == ArgKind::None) {
    out = std::monostate{};
    return true;  // an unwanted argument is dropped, as a button binding would
  }
  if (const auto* s = std::get_if<std::string>(&in)) return parseArg(kind, *s, out);
  // A missing argument becomes the zero value of the wanted kind, unlike empty text, which has
  // gone to parseArg above and fails for Bool.
  if (std::holds_alternative<std::monostate>(in)) {
    switch (kind) {
      case ArgKind::Bool:
        out = false;
        return true;
      case ArgKind::Int:
        out = 0;
        return true;
      case ArgKind::Float:
        out = 0.f;
        return true;
      case ArgKind::Text:
        out = std::string();
        return true;
      default:
        return false;
    }
  }
  // A double holds every int and float exactly, so nothing is lost before the final conversion.
  double num = 0;
  if (const auto* b = std::get_if<bool>(&in)) num = *b ? 1 : 0;
  if (const auto* i = std::get_if<int>(&in)) num = *i;
  if (const auto* f = std::get_if<float>(&in)) num = *f;
  switch (kind) {
    case ArgKind::Bool:
      // Any non-zero number counts as true, 0.5 included.
      out = num != 0;
      return true;
    case ArgKind::Int:
      out = static_cast<int>(num);
      return true;
    case ArgKind::Float:
      out = static_cast<float>(num);
      return true;
    case ArgKind::Text:
      // Works from in, not num, so a bool becomes "true" rather than "1".
      out = argToText(in);
      return true;
    default:
      return false;
  }
}

std::string argToText(const Arg& a) {
  if (std::holds_alternative<std::monostate>(a)) return "";
  if (const auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
  if (const auto* i = std::get_if<int>(&a)) return formatInt(*i);
  if (const auto* f = std::get_if<float>(&a)) return formatShortest(*f);
  return std::get<std::string>(a);
}

}  // namespace engine
