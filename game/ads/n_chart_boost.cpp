/*
 * Requests and shows ChartBoost interstitials at the default location, with hasAd deciding whether
 * LoadAds asks for another.
 */
#include "game/ads/n_chart_boost.h"

#include "kits/adsdk/chartboost.h"

namespace game {

std::unique_ptr<N_ChartBoost> N_ChartBoost::_instance;

N_ChartBoost* N_ChartBoost::Instance() {
  if (!_instance) _instance = std::make_unique<N_ChartBoost>();
  return _instance.get();
}

void N_ChartBoost::LoadAds() {
  if (!hasAd) kits::Chartboost::cacheInterstitial(kits::Chartboost::kDefaultLocation);
}

void N_ChartBoost::ShowAds() {
  // Cleared before the SDK call, so the next LoadAds caches again even if showing fails.
  hasAd = false;
  kits::Chartboost::showInterstitial(kits::Chartboost::kDefaultLocation);
}

}  // namespace game
