/*
 * Reads the numbers in scenario text through the engine's decimal readers and gives nullopt for
 * text that is not acceptable.
 */
#include "engine/scenario/numbers.h"

#include <cfloat>
#include <cmath>

#include "engine/core/decimal.h"

namespace engine {

std::optional<double> scenarioNumber(std::string_view text) {
  return readDecimal(text);
}

std::optional<float> scenarioFloat(std::string_view text) {
  const auto v = scenarioNumber(text);
  // Checked as a double first, because converting a value beyond the float range, such as 10 to
  // the power 39, is undefined.
  if (!v || std::fabs(*v) > FLT_MAX) return std::nullopt;
  return static_cast<float>(*v);
}

std::optional<long long> scenarioInteger(std::string_view text, long long lo, long long hi) {
  return readWholeDecimal(text, lo, hi);
}

}  // namespace engine
