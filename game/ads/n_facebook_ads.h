// Adapter of the Facebook network. `hasAd` is set by the SDK's did-load callback and cleared when
// shown; `_facebookAd` is the interstitial object of the latest load request, registered with
// `_gameobject`.
#pragma once

#include <memory>

#include "engine/core/handle.h"
#include "game/ads/i_ads.h"
#include "kits/adsdk/audience_network.h"

namespace game {

class N_FacebookAds : public IAds {
 public:
  static std::unique_ptr<N_FacebookAds> _instance;
  // Made on first use; every call points `_gameobject` at the object passed in.
  static N_FacebookAds* Instance(engine::GameObject gameObject);

  bool hasAd = false;
  std::shared_ptr<kits::AudienceNetwork::InterstitialAd> _facebookAd;
  engine::GameObject _gameobject;

  void ini() override {}
  void LoadAds() override;
  void ShowAds() override;
  bool IsAviableIntersitial() override { return hasAd; }
};

}  // namespace game
