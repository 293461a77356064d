#include "game/ads/promo_feed.h"

#include <optional>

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
  co_await engine::waitUntil([&] {
    done = web.poll(id);
    return done.has_value();
  });
  out = std::move(*done);
}

}  // namespace game::promo
