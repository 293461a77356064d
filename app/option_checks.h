// Checks of command-line numbers, read as every number of the game is (engine/core/decimal.h):
// plain decimals, finite, within the option's range. CLI11's own readers let NaN, hex ("0x10")
// and out-of-range values through, and its range messages print 309 digits.
#pragma once

#include <CLI/CLI.hpp>

namespace app {

// The longest headless run: one week of real time.
inline constexpr double kMaxSeconds = 7 * 86400.0;
// Autoplay attempts per level.
inline constexpr long long kMaxAttempts = 1000;

// --seconds: a finite number from 0 to kMaxSeconds.
CLI::Validator secondsCheck();
// A whole number from lo to hi (seeds, attempts, level numbers).
CLI::Validator wholeNumberCheck(long long lo, long long hi);
// An address starting with http:// or https://, as data/ads.json's feed must.
CLI::Validator webAddressCheck();

}  // namespace app
