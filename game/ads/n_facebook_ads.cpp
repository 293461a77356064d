#include "game/ads/n_facebook_ads.h"

#include "game/ads/ads_config.h"

namespace game {

std::unique_ptr<N_FacebookAds> N_FacebookAds::_instance;

N_FacebookAds* N_FacebookAds::Instance(engine::GameObject gameObject) {
  if (!_instance) _instance = std::make_unique<N_FacebookAds>();
  _instance->_gameobject = gameObject;
  return _instance.get();
}

void N_FacebookAds::LoadAds() {
  if (hasAd) return;
  _facebookAd = std::make_shared<kits::AudienceNetwork::InterstitialAd>(AdsConfig::FacebookAdID);
  _facebookAd->registerGameObject(_gameobject);
  // The adapter may have been replaced by the time the SDK answers; reach it anew.
  _facebookAd->interstitialAdDidLoad = [] {
    if (_instance) _instance->hasAd = true;
  };
  _facebookAd->interstitialAdDidFailWithError = [](const std::string&) {};
  _facebookAd->loadAd();
}

void N_FacebookAds::ShowAds() {
  hasAd = false;
  if (_facebookAd) _facebookAd->show();
}

}  // namespace game
