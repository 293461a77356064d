/*
 * Compares two texts with an operator for scenario conditions, as numbers when both read as
 * decimals and otherwise as text.
 */
#include <cmath>
#include <cstdlib>

#include "engine/core/decimal.h"
#include "engine/scenario/scenario_runner.h"

namespace engine {

namespace {
// As every number of a step is read: a NaN or "0x10" is no number to compare.
bool asNumber(const std::string& s, double& out) {
  const auto v = readDecimal(s);
  if (v) out = *v;
  return v.has_value();
}
}  // namespace

// Returns false only when no comparison could be made, with the reason in error and result left
// alone; a comparison that does not hold returns true with result false.
bool compareValues(const std::string& lhs, const std::string& op, const std::string& rhs,
                   bool& result, std::string& error) {
  double a = 0, b = 0;
  // Both sides must be numbers: "1.0" == "1" holds by value, while "1.0" == "one" is compared
  // letter by letter.
  bool numeric = asNumber(lhs, a) && asNumber(rhs, b);
  if (op == "==")
    result = numeric ? a == b : lhs == rhs;
  else if (op == "!=")
    result = numeric ? a != b : lhs != rhs;
  else if (op == "~=" || op == "<" || op == "<=" || op == ">" || op == ">=") {
    // Ordering and closeness have no text form here, so "abc" < "abd" is an error. For "~=" the
    // tolerance is absolute: 1 and 1.0005 match, 1 and 1.002 do not.
    if (!numeric) {
      error = "'" + op + "' needs numbers, got '" + lhs + "' and '" + rhs + "'";
      return false;
    }
    if (op == "~=")
      result = std::fabs(a - b) <= 0.001;
    else if (op == "<")
      result = a < b;
    else if (op == "<=")
      result = a <= b;
    else if (op == ">")
      result = a > b;
    else
      result = a >= b;
  } else {
    error = "unknown operator '" + op + "'";
    return false;
  }
  return true;
}

}  // namespace engine
