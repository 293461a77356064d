// Stand-in for the AppLovin network's SDK: initialise, preload an interstitial for a zone (the
// default zone when none is given), ask whether it is preloaded, show it.
#pragma once

#include <string>

namespace kits::AppLovin {

void initializeSdk();
void preloadInterstitial(const std::string& zone = "");
bool hasPreloadedInterstitial(const std::string& zone = "");
void showInterstitial();

}  // namespace kits::AppLovin
