// Adapter of the game engine's own advertising service, which loads by itself. `hasAd` keeps the
// service's last readiness answer.
#pragma once

#include <memory>

#include "game/ads/i_ads.h"

namespace game {

class N_EngineAds : public IAds {
 public:
  static std::unique_ptr<N_EngineAds> _instance;
  static N_EngineAds* Instance();

  bool hasAd = false;

  void ini() override {}
  void LoadAds() override {}
  void ShowAds() override;
  bool IsAviableIntersitial() override;
};

}  // namespace game
