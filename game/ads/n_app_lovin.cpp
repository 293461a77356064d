/*
 * Forwards the shared ad interface to the AppLovin SDK and keeps no readiness flag of its own, so
 * loading and availability both follow what the SDK reports.
 */
#include "game/ads/n_app_lovin.h"

#include "kits/adsdk/app_lovin.h"

namespace game {

std::unique_ptr<N_AppLovin> N_AppLovin::_instance;

N_AppLovin* N_AppLovin::Instance() {
  if (!_instance) {
    _instance = std::make_unique<N_AppLovin>();
    _instance->ini();
  }
  return _instance.get();
}

void N_AppLovin::ini() {
  kits::AppLovin::initializeSdk();
}

void N_AppLovin::LoadAds() {
  // An interstitial already waiting is kept, so repeated calls do not request another.
  if (!kits::AppLovin::hasPreloadedInterstitial()) kits::AppLovin::preloadInterstitial();
}

void N_AppLovin::ShowAds() {
  kits::AppLovin::showInterstitial();
}

bool N_AppLovin::IsAviableIntersitial() {
  return kits::AppLovin::hasPreloadedInterstitial();
}

}  // namespace game
