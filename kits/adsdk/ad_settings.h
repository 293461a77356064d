// How each simulated advertising network behaves, read from data/ads.json: load latency (real
// seconds), fill (the chance 0..1 that a load fills) and a fault mode, plus the lengths of the
// full-screen adverts and the cross-promotion feed address. Networks are named as the game names
// them (`Facebook`, `EngineAd`, ..., and `rewardedVideo` for the video placement).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kits {

// Misbehaviour that real SDKs show. Silent: a load never answers. Twice: it answers twice.
// Raise: the call throws AdSdkError. ShowFail: reports ready, then the show fails.
enum class AdFault { None, Silent, Twice, Raise, ShowFail };

const char* adFaultName(AdFault f);

struct NetworkBehaviour {
  double latency = 1.0;
  double fill = 1.0;
  AdFault fault = AdFault::None;
};

struct AdsSettings {
  std::map<std::string, NetworkBehaviour, std::less<>> networks;
  double interstitialSeconds = 5.0;  // a shown interstitial closes by itself after this (headless)
  double closeAfterSeconds = 3.0;    // its close button shows after this countdown
  double videoSeconds = 12.0;
  double skipAfterSeconds = 4.0;
  std::string feedUrl;  // empty: no cross-promotion feed
};

// The network names every settings file must describe, in a fixed order.
const std::vector<std::string>& simulatedNetworkNames();
bool isSimulatedNetwork(std::string_view name);

// Every network present with defaults; used when no file is read (tests).
AdsSettings defaultAdsSettings();

// False with "FILE: path: problem" when the text is not a complete, valid settings record.
bool parseAdsSettings(const std::string& text, const std::string& fileName, AdsSettings& out,
                      std::string& error);
bool loadAdsSettings(const std::string& path, AdsSettings& out, std::string& error);

}  // namespace kits
