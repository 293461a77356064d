/*
 * Maps zones to platform slots that share one network, with loading allowed only after
 * initializeSdk() has set a flag on the platform.
 */
#include "kits/adsdk/app_lovin.h"

#include "kits/adsdk/ad_platform.h"
#include "kits/adsdk/ad_slot.h"

namespace kits::AppLovin {

namespace {

constexpr const char* kNetwork = "AppLovin";
constexpr const char* kReady = "AppLovin.init";

AdSlot& zoneSlot(AdPlatform& p, const std::string& zone) {
  return p.slot("AppLovin.zone." + (zone.empty() ? std::string("default") : zone), kNetwork);
}

}  // namespace

void initializeSdk() {
  AdPlatform* p = AdPlatform::find();
  if (!p) return;
  p->trace(kNetwork, "init");
  p->setFlag(kReady);
}

void preloadInterstitial(const std::string& zone) {
  AdPlatform* p = AdPlatform::find();
  if (!p) return;
  // A preload that comes too early is traced and dropped, not queued, so the caller has to ask
  // again after initialising.
  if (!p->flag(kReady)) {
    p->trace(kNetwork, "error", {{"error", "preload before initializeSdk"}});
    return;
  }
  zoneSlot(*p, zone).load();
}

bool hasPreloadedInterstitial(const std::string& zone) {
  AdPlatform* p = AdPlatform::find();
  const bool ready = p && zoneSlot(*p, zone).ready();
  if (p) p->trace(kNetwork, "ready", {{"answer", ready}});
  return ready;
}

void showInterstitial() {
  // Uses the default zone, so an advert preloaded for a named zone isn't shown by this call.
  if (AdPlatform* p = AdPlatform::find()) zoneSlot(*p, "").show();
}

}  // namespace kits::AppLovin
