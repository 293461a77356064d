/*
 * Builds the validator that CLI11 runs on the raw option text, where an empty result accepts the
 * value and any other string is the error message.
 */
#include "app/option_checks.h"

#include <cmath>
#include <string>

namespace app {

CLI::Validator secondsCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double v = 0;
        try {
          std::size_t used = 0;
          v = std::stod(text, &used);
          // stod stops at the first character it cannot use: "10s" gives 10 with 2 of 3 characters
          // used, and is refused.
          if (used != text.size()) return "not a number: " + text;
        } catch (const std::exception&) {
          return "not a number: " + text;
        }
        // NaN compares false with both bounds, so only isfinite catches it.
        if (!std::isfinite(v) || v < 0 || v > kMaxSeconds)
          return "must be a number from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
                 ", got " + text;
        return {};
      },
      "SECONDS", "seconds");
}

}  // namespace app
