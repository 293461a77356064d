#include "game/ads/crosspromobanner.h"

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "game/ads/crosspromo.h"
#include "game/ads/promo_feed.h"

namespace game {

const engine::ClassInfo& crosspromobanner::staticClassInfo() {
  static const auto info =
      engine::describeClass<crosspromobanner, engine::Component>("crosspromobanner", [](auto& c) {
        c.field("model", &crosspromobanner::model);
        c.op("setKids", &crosspromobanner::setKids);
        c.op("close", &crosspromobanner::close);
        c.op("BannerClick", &crosspromobanner::BannerClick);
      });
  return info;
}

void crosspromobanner::start() {
  setKids(false);
  startRoutine(FeedRequest());
}

engine::Routine crosspromobanner::FeedRequest() {
  const std::string address = promo::feedAddress();
  if (address.empty()) {
    engine::log("crosspromobanner: no cross-promotion feed address; the banner stays hidden");
    co_return;
  }
  web_ = std::make_unique<engine::WebClient>();
  co_await promo::fetch(*web_, address, promo::kMaxFeedBytes, response_);
  AdModel m;
  std::string why = response_.error;
  if (!response_.ok || !readAdModel(response_.body, m, why)) {
    engine::log("crosspromobanner: feed not usable (" + why + "); the banner stays hidden");
    co_return;
  }
  model = std::move(m);
  setKids(true);
}

void crosspromobanner::setKids(bool status) {
  for (engine::GameObject kid : gameObject().children())
    kid.setActive(status);
}

void crosspromobanner::close() {
  engine::destroy(gameObject());
}

void crosspromobanner::BannerClick() {
  if (model && !model->pakagenname.empty())
    engine::Device::openURL(promo::kStorePage + model->pakagenname);
  crosspromo().LogEvent("visit app from banner");
}

}  // namespace game
