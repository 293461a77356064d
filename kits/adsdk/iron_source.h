// Stand-in for the Ironsorce network's SDK: initialise with the app key and ad units, then load,
// ask and show one interstitial. Readiness may change at any end of frame.
#pragma once

#include <string>
#include <vector>

namespace kits::IronSource {

inline constexpr const char* kInterstitial = "INTERSTITIAL";

// An app key must be 8 lowercase hexadecimal characters; a bad key leaves the SDK unusable.
void init(const std::string& appKey, const std::vector<std::string>& adUnits);
void loadInterstitial();
bool isInterstitialReady();
void showInterstitial();

}  // namespace kits::IronSource
