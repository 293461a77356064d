/*
 * Downloads the cross-promotion feed and turns it into an AdModel inside awaited routines.
 * fetchModel looks up the address, creates the client, awaits fetch and parses the body, and fills
 * the caller's model only when all of that succeeded.
 */
#include "game/ads/promo_feed.h"

#include <optional>

#include "engine/core/trace.h"
#include "kits/adsdk/ad_platform.h"

namespace game::promo {

std::string feedAddress() {
  const kits::AdPlatform* p = kits::AdPlatform::find();
  return p ? p->settings().feedUrl : std::string();
}

engine::Routine fetch(engine::WebClient& web, std::string url, std::size_t maxBytes,
                      engine::WebResponse& out) {
  engine::WebOptions options;
  options.timeoutSeconds = kTimeoutSeconds;
  options.maxBytes = maxBytes;
  const uint64_t id = web.get(std::move(url), options);
  std::optional<engine::WebResponse> done;
  // The condition stores the polled answer itself, so the response is not asked for again after
  // the wait.
  co_await engine::waitUntil([&] {
    done = web.poll(id);
    return done.has_value();
  });
  out = std::move(*done);
}

engine::Routine fetchModel(const char* who, std::unique_ptr<engine::WebClient>& web,
                           engine::WebResponse& response, std::optional<AdModel>& model) {
  const std::string address = feedAddress();
  if (address.empty()) {
    engine::log(std::string(who) + ": no cross-promotion feed address; the banner stays hidden");
    co_return;
  }
  web = std::make_unique<engine::WebClient>();
  co_await fetch(*web, address, kMaxFeedBytes, response);
  // Parsed into a local first, so a record rejected halfway never reaches the caller's model.
  AdModel m;
  // Holds the transport error for the log, because readAdModel is not called when the request
  // failed.
  std::string why = response.error;
  if (!response.ok || !readAdModel(response.body, m, why)) {
    engine::log(std::string(who) + ": feed not usable (" + why + "); the banner stays hidden");
    co_return;
  }
  model = std::move(m);
}

}  // namespace game::promo
