/*
 * Picks the shared adapter for a network type, which creates itself on first request, so the
 * caller can work through IAds alone.
 */
#include "game/ads/network_factory.h"

#include "game/ads/n_app_lovin.h"
#include "game/ads/n_chart_boost.h"
#include "game/ads/n_custom_ads.h"
#include "game/ads/n_engine_ads.h"
#include "game/ads/n_facebook_ads.h"
#include "game/ads/n_iron_sorce.h"

namespace game {

IAds* NetworkFactory::Network(NetworkType type, engine::GameObject gameObject) {
  switch (type) {
    case NetworkType::ChartBoost:
      return N_ChartBoost::Instance();
    case NetworkType::EngineAd:
      return N_EngineAds::Instance();
    case NetworkType::Facebook:
      return N_FacebookAds::Instance(gameObject);
    case NetworkType::AppLovin:
      return N_AppLovin::Instance();
    case NetworkType::Ironsorce:
      return N_IronSorce::Instance();
    // CustomeAds (0) has no case of its own and lands here as well, together with Orgy (5).
    default:
      return N_CustomAds::Instance();
  }
}

}  // namespace game
