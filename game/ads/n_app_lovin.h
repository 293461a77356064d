// Adapter of the AppLovin network: readiness is asked of its SDK each time, default zone.
#pragma once

#include <memory>

#include "game/ads/i_ads.h"

namespace game {

class N_AppLovin : public IAds {
 public:
  static std::unique_ptr<N_AppLovin> _instance;
  // Made (and its SDK initialised) on first use; lives for the rest of the process.
  static N_AppLovin* Instance();

  void ini() override;
  void LoadAds() override;
  void ShowAds() override;
  bool IsAviableIntersitial() override;
};

}  // namespace game
