/*
 * Passes load and show requests to one shared promo object, with hasAd blocking a second load
 * until the next show.
 */
#include "game/ads/n_custom_ads.h"

namespace game {

std::unique_ptr<N_CustomAds> N_CustomAds::_instance;
crosspromo N_CustomAds::promo;

N_CustomAds* N_CustomAds::Instance() {
  if (!_instance) _instance = std::make_unique<N_CustomAds>();
  return _instance.get();
}

void N_CustomAds::LoadAds() {
  if (hasAd) return;
  promo.LoadAdsInters();
  hasAd = true;
}

void N_CustomAds::ShowAds() {
  hasAd = false;
  promo.DisplayAds();
}

}  // namespace game
