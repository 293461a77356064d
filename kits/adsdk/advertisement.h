// Stand-in for the game engine's own advertising service: placements that load by themselves
// (when the game starts, again after each show, and again after a failed load, after a back-off
// of 5 s doubling up to a minute), a readiness query and a show with an optional result callback.
// The default placement is an interstitial ("video", traced as `EngineAd`); "rewardedVideo" is a
// full-length video (traced as `rewardedVideo`).
#pragma once

#include <functional>
#include <string>

#include "kits/adsdk/ad_platform.h"

namespace kits::Advertisement {

inline constexpr const char* kDefaultPlacement = "video";
inline constexpr const char* kRewardedPlacement = "rewardedVideo";

struct ShowOptions {
  std::function<void(AdShowResult)> resultCallback;
};

// Loads every placement; done once by the platform at the first end of frame.
void startUp();
// An empty placement means the default one. A placement whose last load hit the `fault` mode
// throws AdSdkError here until it loads again.
bool isReady(const std::string& placement = "");
void show(const std::string& placement = "", ShowOptions options = {});

}  // namespace kits::Advertisement
