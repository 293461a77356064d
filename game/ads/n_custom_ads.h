// Adapter of the maker's own cross-promotion interstitials. `hasAd` is set as soon as a load is
// requested, so after one preload this network always counts as ready until shown.
#pragma once

#include <memory>

#include "game/ads/crosspromo.h"
#include "game/ads/i_ads.h"

namespace game {

class N_CustomAds : public IAds {
 public:
  static std::unique_ptr<N_CustomAds> _instance;
  static crosspromo promo;
  static N_CustomAds* Instance();

  bool hasAd = false;

  void ini() override {}
  void LoadAds() override;
  void ShowAds() override;
  bool IsAviableIntersitial() override { return hasAd; }
};

}  // namespace game
