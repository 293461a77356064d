/*
 * Forwards load, display and event calls to the plugin by method name through the platform bridge,
 * keeping no state between calls.
 */
#include "game/ads/crosspromo.h"

#include "engine/platform/device.h"
#include "engine/platform/platform_bridge.h"
#include "kits/adsdk/cross_promo_plugin.h"

namespace game {

namespace {

// Android's short component form: package "com.example.game" gives
// "com.example.game/.MainActivity", where the leading dot stands for the package.
std::string currentActivity() {
  return engine::Device::packageIdentifier() + "/.MainActivity";
}

}  // namespace

void crosspromo::LoadAdsInters() {
  engine::Platform::callStatic(kits::CrossPromoPlugin::kClass, "LoadAds", {currentActivity()});
}

void crosspromo::DisplayAds() {
  engine::Platform::callStatic(kits::CrossPromoPlugin::kClass, "Call", {currentActivity(), "q"});
}

void crosspromo::LogEvent(const std::string& name) {
  engine::Platform::callStatic(kits::CrossPromoPlugin::kClass, "LogEvent",
                               {currentActivity(), name});
}

}  // namespace game
