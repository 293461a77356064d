/*
 * Shows ads through the engine's advertising service and polls it for readiness.
 */
#include "game/ads/n_engine_ads.h"

#include "kits/adsdk/advertisement.h"

namespace game {

std::unique_ptr<N_EngineAds> N_EngineAds::_instance;

N_EngineAds* N_EngineAds::Instance() {
  if (!_instance) _instance = std::make_unique<N_EngineAds>();
  return _instance.get();
}

void N_EngineAds::ShowAds() {
  kits::Advertisement::show();
}

bool N_EngineAds::IsAviableIntersitial() {
  // Reset first, so an exception from isReady leaves false here instead of the previous answer.
  hasAd = false;
  hasAd = kits::Advertisement::isReady();
  return hasAd;
}

}  // namespace game
