/*
 * Gives the rest of the game one place to ask for adverts without knowing who serves them. Each
 * request becomes a named message to the object called "Main Camera", where components such as
 * LoadsAds act on it. The class keeps no state, and no result comes back to the caller. Static
 * methods serve code, while the registered operations make the same requests reachable by name.
 */
#include "game/ads/monotization.h"

#include <map>

#include "engine/core/engine.h"

namespace game {

namespace {

// The camera is looked up on every call rather than stored, so a change of scene leaves no stale
// handle. The message must match an operation name registered on the receiver, as "LoadAd" does in
// LoadsAds.
void toCamera(const char* message, const engine::Arg& arg = {}) {
  engine::sendMessage(engine::find("Main Camera"), message, arg);
}

// The match is exact and case-sensitive, and an unknown word sends nothing.
void byWord(const std::map<std::string, const char*, std::less<>>& words, const std::string& any) {
  if (auto it = words.find(any); it != words.end()) toCamera(it->second);
}

}  // namespace

const engine::ClassInfo& Monotization::staticClassInfo() {
  static const auto info =
      engine::describeClass<Monotization, engine::Component>("Monotization", [](auto& c) {
        using K = engine::ArgKind;
        // std::get throws if the argument holds another type, so operations using this helper are
        // declared with K::Bool.
        auto flag = [](const engine::Arg& a) { return std::get<bool>(a); };
        // Static methods have no instance to bind, so they are registered through a lambda that
        // ignores the component.
        c.opFn("LoadAds", K::None, [](Monotization&, const engine::Arg&) { LoadAds(); });
        c.opFn("ShowAds", K::Bool,
               [flag](Monotization&, const engine::Arg& a) { ShowAds(flag(a)); });
        c.op("_LoadAds", &Monotization::_LoadAds);
        c.op("_ShowAds", &Monotization::_ShowAds);
        c.opFn("LoadAds_Banner", K::None,
               [](Monotization&, const engine::Arg&) { LoadAds_Banner(); });
        c.opFn("ShowAds_Banner", K::Bool,
               [flag](Monotization&, const engine::Arg& a) { ShowAds_Banner(flag(a)); });
        c.opFn("Hide_Banner", K::Bool,
               [flag](Monotization&, const engine::Arg& a) { Hide_Banner(flag(a)); });
        c.opFn("LoadAds_BigBanner", K::None,
               [](Monotization&, const engine::Arg&) { LoadAds_BigBanner(); });
        c.opFn("ShowAds_BigBanner", K::Bool,
               [flag](Monotization&, const engine::Arg& a) { ShowAds_BigBanner(flag(a)); });
        c.opFn("Hide_BigBanner", K::Bool,
               [flag](Monotization&, const engine::Arg& a) { Hide_BigBanner(flag(a)); });
        c.op("LoadAdButtons", &Monotization::LoadAdButtons);
        c.op("ShowAdButton", &Monotization::ShowAdButton);
      });
  return info;
}

void Monotization::LoadAds() {
  toCamera("LoadAd");
}

// The flag travels with the message, and LoadsAds::ShowAd accepts it.
void Monotization::ShowAds(bool lvlEnd) {
  toCamera("ShowAd", engine::Arg(lvlEnd));
}

void Monotization::_LoadAds() {
  toCamera("LoadAd");
}

void Monotization::_ShowAds() {
  toCamera("ShowAd");
}

void Monotization::LoadAds_Banner() {
  toCamera("LoadBanner");
}

// The flag is not passed on: the banner messages carry no argument, here and in the methods below.
void Monotization::ShowAds_Banner(bool) {
  toCamera("ShowBanner");
}

void Monotization::Hide_Banner(bool) {
  toCamera("HideBanner");
}

void Monotization::LoadAds_BigBanner() {
  toCamera("LoadBigBanner");
}

void Monotization::ShowAds_BigBanner(bool) {
  toCamera("ShowBigBanner");
}

void Monotization::Hide_BigBanner(bool) {
  toCamera("HideBigBanner");
}

// For example, "loadChart" sends "LoadChartBoost", which LoadsAds answers by asking the Chartboost
// adapter alone for an advert.
void Monotization::LoadAdButtons(const std::string& any) {
  byWord({{"loadStart", "LoadStartApp"},
          {"loadFb", "LoadFaceBook"},
          {"loadAir", "LoadAirpush"},
          {"loadChart", "LoadChartBoost"}},
         any);
}

// "showStart" sends "ShowStartApp", which LoadsAds hands to its custom adapter, bypassing the
// priority order and the readiness check of ShowAd.
void Monotization::ShowAdButton(const std::string& any) {
  byWord({{"showStart", "ShowStartApp"},
          {"showFb", "ShowFaceBook"},
          {"showAir", "showAirpush"},
          {"showChart", "ShowChartBoost"}},
         any);
}

}  // namespace game
