// Numbers as people write them in files and on the command line: plain decimals ("1.5", "-2",
// "+3", "1e3"), the whole text, finite. No "nan", "inf", hex or trailing letters, so a number that
// reaches the game is one it can use.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

std::optional<double> readDecimal(std::string_view text);
// A whole number (no point, no exponent) within lo..hi.
std::optional<long long> readWholeDecimal(std::string_view text, long long lo, long long hi);

}  // namespace engine
