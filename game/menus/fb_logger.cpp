/*
 * Opens web pages and the Android share sheet through the engine's device and platform calls.
 * Instance() makes the one object on demand and keeps its handle in a static, which the class
 * table also exposes. The store link is built in one place and used by both store operations and
 * by the share text.
 */
#include "game/menus/fb_logger.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/platform_bridge.h"
#include "game/ads/ads_config.h"

namespace game {

namespace {

constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kActivity = "android.app.Activity";

// Built from the running package's identifier at each call, so the link follows the application id
// without a constant to maintain.
std::string detailsPage() {
  return "https://play.google.com/store/apps/details?id=" + engine::Device::packageIdentifier();
}

}  // namespace

engine::Ref<FbLogger> FbLogger::local;

const engine::ClassInfo& FbLogger::staticClassInfo() {
  static const auto info =
      engine::describeClass<FbLogger, engine::Component>("FbLogger", [](auto& c) {
        c.getter("local", [](const FbLogger&) { return local; });
        c.op("MoreApps", &FbLogger::MoreApps);
        c.op("RateUS", &FbLogger::RateUS);
        c.op("PrivacyPolicy", &FbLogger::PrivacyPolicy);
        c.op("ShareAapp", &FbLogger::ShareAapp);
      });
  return info;
}

FbLogger* FbLogger::Instance() {
  // Tests the handle rather than a "made once" flag, so an empty handle leads to a new object
  // here.
  if (!local) {
    // Not part of any scene: it must outlive every scene load.
    engine::GameObject o = engine::createObject("FbLogger");
    engine::dontDestroyOnLoad(o);
    local = o.addComponent<FbLogger>();
  }
  return local.get();
}

void FbLogger::MoreApps() {
  engine::Device::openURL(detailsPage());
}

void FbLogger::RateUS() {
  engine::Device::openURL(detailsPage());
}

void FbLogger::PrivacyPolicy() {
  // The address comes from the advert configuration, so change it there.
  engine::Device::openURL(AdsConfig::privacyLink);
}

void FbLogger::ShareAapp() {
  // Leaves before the calls below, which name Android classes that the editor does not run on.
  if (engine::Device::isEditor()) return;
  // The intent's action and extra are the intent class's own static fields, named here.
  engine::Platform::callStatic(kIntent, "setAction", {"ACTION_SEND"});
  // The link goes on its own line, after the product name and a question mark.
  const std::string text = "Check out " + engine::Device::productName() + "? \n" + detailsPage();
  engine::Platform::callStatic(kIntent, "putExtra", {"EXTRA_TEXT", text});
  engine::Platform::callStatic(kIntent, "setType", {"text/plain"});
  engine::Platform::callStatic(kIntent, "createChooser", {"Share"});
  engine::Platform::callStatic(kActivity, "startActivity", {"chooser"});
}

}  // namespace game
