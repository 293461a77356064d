// Stand-in for the ChartBoost network's SDK: cache and show an interstitial at a location, and
// its two events. Subscribers are components, held by handle: a destroyed one hears nothing, and
// subscribing the same component again keeps one subscription.
#pragma once

#include <functional>
#include <string>

#include "engine/core/handle.h"

namespace kits::Chartboost {

inline constexpr const char* kDefaultLocation = "Default";

// The reason a cache failed, named as the SDK names it.
enum class CBImpressionError { NoAdFound, Internal };
const char* errorName(CBImpressionError e);

void cacheInterstitial(const std::string& location);
bool hasInterstitial(const std::string& location);
void showInterstitial(const std::string& location);

struct Listener {
  std::function<void(const std::string& location)> didCacheInterstitial;
  std::function<void(const std::string& location, CBImpressionError error)>
      didFailToLoadInterstitial;
};
void subscribe(engine::HandleId owner, Listener listener);

}  // namespace kits::Chartboost
