/*
 * Turns a network type into readable text, for example 4 into "AppLovin".
 */
#include "game/ads/network_type.h"

namespace game {

std::string networkTypeName(NetworkType t) {
  switch (t) {
    case NetworkType::CustomeAds:
      return "CustomeAds";
    case NetworkType::ChartBoost:
      return "ChartBoost";
    case NetworkType::EngineAd:
      return "EngineAd";
    case NetworkType::Facebook:
      return "Facebook";
    case NetworkType::AppLovin:
      return "AppLovin";
    case NetworkType::Orgy:
      return "Orgy";
    case NetworkType::Ironsorce:
      return "Ironsorce";
  }
  // Reached only by values without a case, so 9 gives "9"; leaving out a default lets compilers
  // warn about a forgotten enumerator.
  return std::to_string(static_cast<int>(t));
}

}  // namespace game
