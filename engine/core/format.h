// Number formatting shared by widgets, inspection and the trace.
#pragma once

#include <string>

namespace engine {

std::string formatInt(long long v);
// One decimal, halves away from zero: 3 -> "3.0", 6.25 -> "6.3", -0.05 -> "-0.1".
std::string formatOneDecimal(double v);
std::string formatOneDecimal(float v);
// A fill amount 0..1 as a whole percentage, halves to even: 0.125 -> "12", 0.135 -> "14".
std::string formatPercent(double fill);
// The shortest text that reads back to the same float (or double).
std::string formatShortest(float v);
std::string formatShortest(double v);

}  // namespace engine
