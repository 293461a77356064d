/*
 * Builds validators for CLI11, each a function that accepts the option's text by returning an
 * empty string and refuses it by returning the message to show. None of them changes the text,
 * though it is passed by reference, and the numbers are parsed by the engine's decimal readers.
 */
#include "app/option_checks.h"

#include <string>

#include "engine/core/decimal.h"

namespace app {

CLI::Validator secondsCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const auto v = engine::readDecimal(text);
        // Both ends pass: 604800 is accepted, 604801 is refused.
        if (!v || *v < 0 || *v > kMaxSeconds)
          return "must be a number from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
                 ", got " + text;
        return {};
      },
      "SECONDS", "seconds");
}

CLI::Validator wholeNumberCheck(long long lo, long long hi) {
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        if (!engine::readWholeDecimal(text, lo, hi))
          return "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                 ", got " + text;
        return {};
      },
      "N", "whole number");
}

CLI::Validator webAddressCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0)
          return "must start with http:// or https://, got " + text;
        return {};
      },
      "URL", "web address");
}

}  // namespace app
