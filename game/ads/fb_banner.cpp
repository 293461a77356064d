/*
 * Creates the banner view for a holder, wires its callbacks and requests an advert. A successful
 * load shows the banner at the top and sets showingad, the flag tryToDispose checks before
 * releasing the view.
 */
#include "game/ads/fb_banner.h"

#include <exception>

#include "engine/core/trace.h"
#include "game/ads/ads_config.h"

namespace game {

namespace AN = kits::AudienceNetwork;

const engine::ClassInfo& FB_Banner::recordInfo() {
  static const auto info = engine::describeRecord<FB_Banner>("FB_Banner", [](auto& c) {
    c.getter("adView", [](const FB_Banner& b) { return b.adView ? "AdView" : "null"; });
    c.field("showingad", &FB_Banner::showingad);
  });
  return info;
}

void FB_Banner::loadBanner(engine::GameObject gameobject) {
  if (adView) tryToDispose();
  adView =
      std::make_shared<AN::AdView>(AdsConfig::FacebookAdID_Banner, AN::AdSize::BANNER_HEIGHT_50);
  adView->registerGameObject(gameobject);
  // Weak references on purpose: the view owns this callback, so a shared pointer to the view in it
  // would form a cycle and never be freed. The FB_Banner itself must be held by a shared pointer,
  // or self stays empty and a loaded banner is never shown.
  std::weak_ptr<FB_Banner> self = weak_from_this();
  std::weak_ptr<AN::AdView> view = adView;
  adView->adViewDidLoad = [self, view] {
    auto b = self.lock();
    auto v = view.lock();
    if (!b || !v) return;
    v->show(AN::AdPosition::TOP);
    b->showingad = true;
  };
  adView->adViewDidFailWithError = [](const std::string& error) {
    engine::log("Banner failed to load with error: " + error);
  };
  adView->adViewWillLogImpression = [] { engine::log("Banner logged impression."); };
  adView->adViewDidClick = [] { engine::log("Banner clicked."); };
  // The callbacks are already set here, so an early answer is not lost.
  try {
    adView->loadAd();
  } catch (const std::exception& e) {
    engine::log("Banner failed to load with error: " + std::string(e.what()));
  }
}

void FB_Banner::tryToDispose() {
  if (!showingad || !adView) return;
  try {
    adView->dispose();
  } catch (const std::exception&) {
    // A banner that cannot be released is gone from the game's view all the same.
  }
}

}  // namespace game
