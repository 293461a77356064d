// Numbers written in scenario files: plain decimals only. A value that is not finite or lies
// outside the range the step allows is refused, so no step runs on a number it cannot use.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// A finite decimal number, whole text only ("1.5", "-2", "1e3"); no "nan", "inf" or hex
// (engine/core/decimal.h, which the command line and operation arguments read with too).
std::optional<double> scenarioNumber(std::string_view text);
// As scenarioNumber, and within the range of a float.
std::optional<float> scenarioFloat(std::string_view text);
// A whole decimal number within lo..hi.
std::optional<long long> scenarioInteger(std::string_view text, long long lo, long long hi);

// The longest stretch a single wait may cover: one day of real time, 5 184 000 frames.
inline constexpr double kScenarioMaxSeconds = 86400.0;

}  // namespace engine
