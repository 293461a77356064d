/*
 * Drives a single interstitial slot behind an initialisation gate. A valid init sets a flag on the
 * AdPlatform, loadInterstitial refuses to work until that flag is set, and the ready and show
 * calls then act on the same slot. Without a platform the calls do nothing and readiness is false.
 */
#include "kits/adsdk/iron_source.h"

#include <algorithm>

#include "kits/adsdk/ad_platform.h"
#include "kits/adsdk/ad_slot.h"

namespace kits::IronSource {

namespace {

constexpr const char* kNetwork = "Ironsorce";
constexpr const char* kReady = "IronSource.init";

bool validKey(const std::string& key) {
  // Uppercase digits fail: "0a1b2c3d" passes, "0A1B2C3D" does not.
  return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

AdSlot* interstitial(AdPlatform& p) {
  return &p.slot("IronSource.interstitial", kNetwork);
}

}  // namespace

void init(const std::string& appKey, const std::vector<std::string>& adUnits) {
  AdPlatform* p = AdPlatform::find();
  if (!p) return;
  const bool unit = std::find(adUnits.begin(), adUnits.end(), kInterstitial) != adUnits.end();
  p->trace(kNetwork, "init", {{"key", appKey}});
  if (!validKey(appKey) || !unit) {
    p->trace(kNetwork, "error", {{"error", "bad app key or no interstitial unit"}});
    return;
  }
  p->setFlag(kReady);
}

void loadInterstitial() {
  AdPlatform* p = AdPlatform::find();
  if (!p) return;
  if (!p->flag(kReady)) {
    p->trace(kNetwork, "error", {{"error", "load before init"}});
    return;
  }
  interstitial(*p)->load();
}

bool isInterstitialReady() {
  AdPlatform* p = AdPlatform::find();
  // The init flag is not checked here, because the only load in this code is already behind it.
  const bool ready = p && interstitial(*p)->ready();
  if (p) p->trace(kNetwork, "ready", {{"answer", ready}});
  return ready;
}

void showInterstitial() {
  if (AdPlatform* p = AdPlatform::find()) interstitial(*p)->show();
}

}  // namespace kits::IronSource
