/*
 * Hides its child objects, asks for the feed record and shows them once the record is there. The
 * outcome travels through the optional model: empty means nothing to promote, and BannerClick
 * tests it again before building a store address.
 */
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
  // The client and response are members, so they outlast the coroutine's suspension.
  co_await promo::fetchModel("crosspromobanner", web_, response_, model);
  if (!model) co_return;
  setKids(true);
}

void crosspromobanner::setKids(bool status) {
  for (engine::GameObject kid : gameObject().children())
    kid.setActive(status);
}

void crosspromobanner::close() {
  engine::destroy(gameObject());
}

// The event is logged even when no store page opens.
void crosspromobanner::BannerClick() {
  if (model && !model->pakagenname.empty())
    engine::Device::openURL(promo::kStorePage + model->pakagenname);
  crosspromo().LogEvent("visit app from banner");
}

}  // namespace game
