/*
 * Turns the text of the promotion feed into an AdModel whose strings are either valid or empty.
 * readAdModel parses into a kits record, copies it with defaults for missing keys, then lets the
 * two checkers blank whatever fails, so callers only need to test for empty.
 */
#include "game/ads/ad_model.h"

#include <cctype>

#include "kits/adsdk/promo_feed_record.h"

namespace game {

namespace {

constexpr std::size_t kMaxPackage = 150;
constexpr std::size_t kMaxUrl = 2048;

// Spaces, control characters and non-ASCII bytes are refused, and the scheme must be lowercase.
bool isWebAddress(const std::string& url) {
  if (url.size() > kMaxUrl) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f) return false;
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

const engine::ClassInfo& AdModel::recordInfo() {
  static const auto info = engine::describeRecord<AdModel>("AdModel", [](auto& c) {
    c.field("pakagenname", &AdModel::pakagenname);
    c.field("url", &AdModel::url);
    c.field("bit", &AdModel::bit);
  });
  return info;
}

bool isAndroidApplicationId(const std::string& name) {
  if (name.empty() || name.size() > kMaxPackage) return false;
  int segments = 0;
  bool segmentStart = true;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '.') {
      if (segmentStart) return false;
      segmentStart = true;
      continue;
    }
    // "com.foo" counts two segments and passes; "com" has one, "com." ends still waiting for a
    // segment, and "a..b" fails at the second dot.
    if (segmentStart) {
      if (!std::isalpha(u) || u >= 0x80) return false;
      segmentStart = false;
      ++segments;
    } else if (!(std::isalnum(u) || c == '_') || u >= 0x80) {
      return false;
    }
  }
  return !segmentStart && segments >= 2;
}

bool readAdModel(const std::string& text, AdModel& out, std::string& why) {
  kits::PromoFeedRecord r;
  if (!kits::parsePromoFeed(text, r, why)) return false;
  AdModel m;
  m.pakagenname = r.pakagenname.value_or("");
  m.url = r.url.value_or("");
  m.bit = r.bit.value_or(0);
  // Never a store address or a request built from a value that is not what it claims to be.
  if (!isAndroidApplicationId(m.pakagenname)) m.pakagenname.clear();
  if (!isWebAddress(m.url)) m.url.clear();
  // Assigned only after a successful parse, so on failure out keeps its old value.
  out = std::move(m);
  return true;
}

}  // namespace game
