// The advertising networks of the mediation, by the numbers the priority list stores.
#pragma once

#include <string>

namespace game {

enum class NetworkType : int {
  CustomeAds = 0,
  ChartBoost = 1,
  EngineAd = 2,
  Facebook = 3,
  AppLovin = 4,
  Orgy = 5,
  Ironsorce = 6,
};

// The member's name ("Facebook"); a value outside the enumeration reads as its number.
std::string networkTypeName(NetworkType t);

}  // namespace game
