/*
 * Receives the game's platform calls for the plugin class and turns them into loads, shows and
 * trace entries on one interstitial slot. install must run on an engine before its bridge can
 * route these calls here; each call then looks up the current AdPlatform and is dropped if there
 * is none.
 */
#include "kits/adsdk/cross_promo_plugin.h"

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/platform_bridge.h"
#include "kits/adsdk/ad_platform.h"
#include "kits/adsdk/ad_slot.h"

namespace kits::CrossPromoPlugin {

namespace {

constexpr const char* kNetwork = "CustomeAds";

void handle(std::string_view method, const std::vector<std::string>& args) {
  AdPlatform* p = AdPlatform::find();
  if (!p) return;
  if (args.empty() || args[0].empty()) {
    p->trace(kNetwork, "error", {{"call", method}, {"error", "no activity"}});
    return;
  }
  AdSlot& slot = p->slot("CrossPromo.interstitial", kNetwork);
  // A fault in the plugin reaches the caller as the exception of the platform call.
  if (method == "LoadAds") {
    slot.load();
  } else if (method == "Call" && args.size() == 2 && args[1] == "q") {
    // An advert that is not ready makes this call do nothing, with no error traced here.
    if (slot.ready()) slot.show();
  } else if (method == "LogEvent" && args.size() == 2) {
    p->trace(kNetwork, "event", {{"name", args[1]}});
  } else {
    // A known method with the wrong arguments also ends here, such as "Call" without "q".
    p->trace(kNetwork, "error", {{"call", method}, {"error", "no such method"}});
  }
}

}  // namespace

void install(engine::Engine& e) {
  auto* bridge = e.system<engine::PlatformBridge>();
  // An existing bridge is reused; one is added only when the engine has none.
  if (!bridge) bridge = &e.addSystem<engine::PlatformBridge>();
  bridge->setClassHandler(
      kClass, [](std::string_view, std::string_view method, const std::vector<std::string>& args) {
        handle(method, args);
      });
}

}  // namespace kits::CrossPromoPlugin
