// Checks of command-line values beyond what CLI11's own validators see (they let NaN through).
#pragma once

#include <CLI/CLI.hpp>

namespace app {

// The longest headless run: one week of real time.
inline constexpr double kMaxSeconds = 7 * 86400.0;

// --seconds: a finite number from 0 to kMaxSeconds.
CLI::Validator secondsCheck();

}  // namespace app
