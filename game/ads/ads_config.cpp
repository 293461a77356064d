/*
 * Defines the advertising constants and the order in which LoadsAds tries the networks. FB_Banner
 * requests the banner placement and FB_Banner_Sq the medium one.
 */
#include "game/ads/ads_config.h"

namespace game {

const std::string AdsConfig::FacebookAdID_Banner = "4817305529163048_5120938476120581";
const std::string AdsConfig::FacebookAdID_Banner_medium = "4817305529163048_5120938476120734";
const std::string AdsConfig::FacebookAdID = "4817305529163048_5120938476120466";
const std::string AdsConfig::IronSource = "1b7e40c9";
const std::string AdsConfig::privacyLink = "https://halvik.games/privacy-policy";

// LoadsAds copies this list once per process.
std::vector<NetworkType> AdsConfig::NetWorks() {
  return {NetworkType::Facebook, NetworkType::EngineAd,   NetworkType::Ironsorce,
          NetworkType::AppLovin, NetworkType::ChartBoost, NetworkType::CustomeAds};
}

}  // namespace game
