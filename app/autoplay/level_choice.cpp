/*
 * Turns the level text into a list of numbers, one comma-separated part at a time, stopping at the
 * first bad part. On failure `out` may still hold levels from earlier parts.
 */
#include "app/autoplay/level_choice.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace app::autoplay {

namespace {

bool wholeNumber(const std::string& s, int& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  // from_chars skips no spaces and reports overflow; the end check refuses trailing characters
  // such as "3x".
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && out >= 0;
}

}  // namespace

bool parseLevelChoice(const std::string& text, int levelCount, std::vector<int>& out,
                      std::string& error) {
  out.clear();
  std::stringstream parts(text);
  std::string part;
  while (std::getline(parts, part, ',')) {
    int first = 0, last = 0;
    // Splits at the first dash, so "-1" fails on its empty left half and "1-2-3" on "2-3".
    const auto dash = part.find('-');
    const bool ok = dash == std::string::npos ? wholeNumber(part, first) && (last = first, true)
                                              : wholeNumber(part.substr(0, dash), first) &&
                                                    wholeNumber(part.substr(dash + 1), last);
    if (!ok) {
      error = "'" + part + "' is not a level number or a range like 0-4";
      return false;
    }
    if (last < first) {
      error = "the range " + part + " runs backwards";
      return false;
    }
    if (last >= levelCount) {
      error = "level " + std::to_string(last) + " does not exist (levels 0 to " +
              std::to_string(levelCount - 1) + ")";
      return false;
    }
    // Skips levels already listed: "0-2,1,5" gives 0, 1, 2, 5.
    for (int l = first; l <= last; ++l)
      if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
  }
  if (out.empty()) {
    error = "no level given";
    return false;
  }
  return true;
}

}  // namespace app::autoplay
