// The cross-promotion plugin's feed record as it arrives: one JSON object whose known keys are
// read when present. False (with why) for text that is not an object or a known key of the wrong
// type; checking the values is the caller's work.
#pragma once

#include <optional>
#include <string>

namespace kits {

struct PromoFeedRecord {
  std::optional<std::string> pakagenname;
  std::optional<std::string> url;
  std::optional<int> bit;
};

bool parsePromoFeed(const std::string& text, PromoFeedRecord& out, std::string& why);

}  // namespace kits
