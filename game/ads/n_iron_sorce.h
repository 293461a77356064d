// Adapter of the Ironsorce network: readiness is asked of its SDK each time.
#pragma once

#include <memory>

#include "game/ads/i_ads.h"

namespace game {

class N_IronSorce : public IAds {
 public:
  static std::unique_ptr<N_IronSorce> _instance;
  // Made (and its SDK initialised) on first use; lives for the rest of the process.
  static N_IronSorce* Instance();

  void ini() override;
  void LoadAds() override;
  void ShowAds() override;
  bool IsAviableIntersitial() override;
};

}  // namespace game
