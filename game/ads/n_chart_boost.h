// Adapter of the ChartBoost network. `hasAd` is set by the network's interstitial-cached event
// (handled by LoadsAds) and cleared when shown.
#pragma once

#include <memory>

#include "game/ads/i_ads.h"

namespace game {

class N_ChartBoost : public IAds {
 public:
  static std::unique_ptr<N_ChartBoost> _instance;
  static N_ChartBoost* Instance();

  bool hasAd = false;

  void ini() override {}
  void LoadAds() override;
  void ShowAds() override;
  bool IsAviableIntersitial() override { return hasAd; }
};

}  // namespace game
