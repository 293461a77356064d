/*
 * Sets up six network adapters, loads them together and shows one interstitial at a time. start
 * fills the priority list and initialises the adapters, LoadAd asks each for an advert, and ShowAd
 * walks the list until one reports ready. SDK calls go through sdkCall under a label, one call per
 * adapter, so trouble in one network does not keep the others from their turn. Chartboost's
 * answers come back through the subscription made in onEnable.
 */
#include "game/ads/loads_ads.h"

#include "engine/core/engine.h"
#include "game/ads/ads_config.h"
#include "game/ads/n_app_lovin.h"
#include "game/ads/n_chart_boost.h"
#include "game/ads/n_custom_ads.h"
#include "game/ads/n_engine_ads.h"
#include "game/ads/n_facebook_ads.h"
#include "game/ads/n_iron_sorce.h"
#include "game/ads/network_factory.h"
#include "game/ads/sdk_call.h"
#include "kits/adsdk/advertisement.h"
#include "kits/adsdk/chartboost.h"

namespace game {

namespace {

const char* trueFalse(bool b) {
  return b ? "True" : "False";
}

// Starts from false, so a check that raises before assigning leaves the network not ready.
bool readySafely(IAds* ads) {
  bool ready = false;
  sdkCall("IsAviableIntersitial", [&] { ready = ads->IsAviableIntersitial(); });
  return ready;
}

}  // namespace

// Empty until the first start; shared by every LoadsAds, so later scenes reuse the same order.
std::optional<std::deque<NetworkType>> LoadsAds::_NetWorks;

const engine::ClassInfo& LoadsAds::staticClassInfo() {
  static const auto info =
      engine::describeClass<LoadsAds, engine::Component>("LoadsAds", [](auto& c) {
        c.field("text", &LoadsAds::text);
        // Exposes the order as plain integers, or as an empty list before the first start.
        c.getter("_NetWorks", [](const LoadsAds&) {
          std::vector<int> q;
          if (_NetWorks)
            for (NetworkType t : *_NetWorks)
              q.push_back(static_cast<int>(t));
          return q;
        });
        c.op("LoadAd", &LoadsAds::LoadAd);
        c.op("ShowAd", &LoadsAds::ShowAd);
        c.op("LoadChartBoost", &LoadsAds::LoadChartBoost);
        c.op("ShowChartBoost", &LoadsAds::ShowChartBoost);
        c.op("LoadStartApp", &LoadsAds::LoadStartApp);
        c.op("ShowStartApp", &LoadsAds::ShowStartApp);
        c.op("LoadEngineAd", &LoadsAds::LoadEngineAd);
        c.op("ShowEngineAd", &LoadsAds::ShowEngineAd);
        c.op("LoadAirpush", &LoadsAds::LoadAirpush);
        c.op("ShowAirpush", &LoadsAds::ShowAirpush);
        c.op("printQueuePeek", &LoadsAds::printQueuePeek);
        c.op("Show", &LoadsAds::Show);
        c.op("didCacheInterstitial", &LoadsAds::didCacheInterstitial);
      });
  return info;
}

void LoadsAds::start() {
  // Only the first instance to start reads the configuration.
  if (!_NetWorks) {
    const std::vector<NetworkType> list = AdsConfig::NetWorks();
    _NetWorks.emplace(list.begin(), list.end());
  }
  // The Facebook adapter is the one whose Instance takes the camera's object; the others need no
  // argument.
  const engine::GameObject self = gameObject();
  sdkCall("N_IronSorce.ini", [] { N_IronSorce::Instance()->ini(); });
  sdkCall("N_FacebookAds.ini", [&] { N_FacebookAds::Instance(self)->ini(); });
  sdkCall("N_CustomAds.ini", [] { N_CustomAds::Instance()->ini(); });
  sdkCall("N_ChartBoost.ini", [] { N_ChartBoost::Instance()->ini(); });
  sdkCall("N_AppLovin.ini", [] { N_AppLovin::Instance()->ini(); });
  sdkCall("N_EngineAds.ini", [] { N_EngineAds::Instance()->ini(); });
}

void LoadsAds::onEnable() {
  // Held by handle: a camera of an earlier scene hears nothing, and enabling again keeps one
  // subscription instead of piling up handlers.
  engine::Ref<LoadsAds> self = this;
  // The handlers capture a Ref and test it, so an answer arriving after this component is
  // destroyed does nothing. The failure code is turned into its name here, so
  // didFailToLoadInterstitial deals only in text.
  kits::Chartboost::subscribe(
      handleId(), {[self](const std::string& location) {
                     if (self) self->didCacheInterstitial(location);
                   },
                   [self](const std::string& location, kits::Chartboost::CBImpressionError e) {
                     if (self)
                       self->didFailToLoadInterstitial(location, kits::Chartboost::errorName(e));
                   }});
}

// Asks all networks, not just the first in the order, so ShowAd has fallbacks when the preferred
// one has nothing.
void LoadsAds::LoadAd() {
  const engine::GameObject self = gameObject();
  sdkCall("N_IronSorce.LoadAds", [] { N_IronSorce::Instance()->LoadAds(); });
  sdkCall("N_FacebookAds.LoadAds", [&] { N_FacebookAds::Instance(self)->LoadAds(); });
  sdkCall("N_CustomAds.LoadAds", [] { N_CustomAds::Instance()->LoadAds(); });
  sdkCall("N_ChartBoost.LoadAds", [] { N_ChartBoost::Instance()->LoadAds(); });
  sdkCall("N_AppLovin.LoadAds", [] { N_AppLovin::Instance()->LoadAds(); });
  sdkCall("N_EngineAds.LoadAds", [] { N_EngineAds::Instance()->LoadAds(); });
}

// Shows at most one advert per call. With the configured order, if Facebook is not ready but
// EngineAd is, EngineAd is shown and the other four are not asked. If none is ready, the call ends
// without a message. The level-end flag has no influence.
void LoadsAds::ShowAd(bool /*LevelEnd*/) {
  // Without a list, before the first start, there is no order to follow.
  if (!_NetWorks) return;
  // A copy: a show may not change the list, and nothing here may invalidate the walk.
  const std::deque<NetworkType> order = *_NetWorks;
  for (NetworkType type : order) {
    if (!readySafely(NetworkFactory::Network(type, gameObject()))) continue;
    sdkCall("ShowAds", [&] { NetworkFactory::Network(type, gameObject())->ShowAds(); });
    Show("simple" + networkTypeName(type));
    return;
  }
}

void LoadsAds::LoadChartBoost() {
  sdkCall("N_ChartBoost.LoadAds", [] { N_ChartBoost::Instance()->LoadAds(); });
}

void LoadsAds::ShowChartBoost() {
  sdkCall("N_ChartBoost.ShowAds", [] { N_ChartBoost::Instance()->ShowAds(); });
}

void LoadsAds::LoadStartApp() {
  sdkCall("N_CustomAds.LoadAds", [] { N_CustomAds::Instance()->LoadAds(); });
}

void LoadsAds::ShowStartApp() {
  sdkCall("N_CustomAds.ShowAds", [] { N_CustomAds::Instance()->ShowAds(); });
}

void LoadsAds::ShowEngineAd() {
  sdkCall("N_EngineAds.ShowAds", [] { N_EngineAds::Instance()->ShowAds(); });
}

// Writes the order and the readiness of some networks to the debug text. It only queries, and a
// query that raises is reported as False.
void LoadsAds::printQueuePeek() {
  std::string list;
  if (_NetWorks)
    for (NetworkType t : *_NetWorks)
      list.append("\n").append(networkTypeName(t));
  Show(list);
  Show(std::string("N_CustomAds avaiable : ") + trueFalse(readySafely(N_CustomAds::Instance())));
  Show(std::string("N_ChartBoost avaiable : ") + trueFalse(readySafely(N_ChartBoost::Instance())));
  Show(std::string("N_EngineAds avaiable : ") + trueFalse(readySafely(N_EngineAds::Instance())));
  bool service = false;
  sdkCall("Advertisement.isReady", [&] { service = kits::Advertisement::isReady(); });
  Show(std::string("Advertisement ready : ") + trueFalse(service));
}

// Adds the message on a new line and a separator after it; earlier lines stay.
void LoadsAds::Show(const std::string& msg) {
  if (!text) return;
  text->text += "\n" + msg;
  text->text += "\n##################";
}

// Marks the shared Chartboost adapter as holding an advert. The location is ignored, so an advert
// cached for any location sets the flag.
void LoadsAds::didCacheInterstitial(const std::string& /*location*/) {
  N_ChartBoost::Instance()->hasAd = true;
  Show("didCacheInterstitial");
}

void LoadsAds::didFailToLoadInterstitial(const std::string& /*location*/,
                                         const std::string& error) {
  Show("didFailToLoadInterstitial" + error);
}

}  // namespace game
