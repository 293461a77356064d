/*
 * Sets up the IronSource SDK for interstitials alone, then relies on it for readiness, loading and
 * showing.
 */
#include "game/ads/n_iron_sorce.h"

#include "game/ads/ads_config.h"
#include "kits/adsdk/iron_source.h"

namespace game {

std::unique_ptr<N_IronSorce> N_IronSorce::_instance;

N_IronSorce* N_IronSorce::Instance() {
  if (!_instance) {
    _instance = std::make_unique<N_IronSorce>();
    // Tied to creation, so whoever comes through Instance finds init already called before a load
    // or show.
    _instance->ini();
  }
  return _instance.get();
}

void N_IronSorce::ini() {
  kits::IronSource::init(AdsConfig::IronSource, {kits::IronSource::kInterstitial});
}

void N_IronSorce::LoadAds() {
  if (!kits::IronSource::isInterstitialReady()) kits::IronSource::loadInterstitial();
}

void N_IronSorce::ShowAds() {
  kits::IronSource::showInterstitial();
}

bool N_IronSorce::IsAviableIntersitial() {
  return kits::IronSource::isInterstitialReady();
}

}  // namespace game
