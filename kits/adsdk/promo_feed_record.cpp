/*
 * Reads the feed's known keys into a local record and hands it over only when all checks pass, so
 * a failure leaves out untouched and sets why.
 */
#include "kits/adsdk/promo_feed_record.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace kits {

bool parsePromoFeed(const std::string& text, PromoFeedRecord& out, std::string& why) {
  // The final false turns off exceptions; malformed text yields a discarded value instead.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "not a JSON object";
    return false;
  }
  PromoFeedRecord r;
  for (const char* key : {"pakagenname", "url"}) {
    auto it = j.find(key);
    if (it == j.end()) continue;
    if (!it->is_string()) {
      why = std::string(key) + " is not text";
      return false;
    }
    (std::string(key) == "url" ? r.url : r.pakagenname) = it->get<std::string>();
  }
  if (auto it = j.find("bit"); it != j.end()) {
    // A value written as 1.0 is refused because it parses as a float.
    if (!it->is_number_integer() || it->get<long long>() < INT32_MIN ||
        it->get<long long>() > INT32_MAX) {
      why = "bit is not a whole number";
      return false;
    }
    r.bit = it->get<int>();
  }
  out = std::move(r);
  return true;
}

}  // namespace kits
