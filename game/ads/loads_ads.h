// The interstitial mediation on "Main Camera": preloads every network and shows the first ready
// one in priority order (a waterfall that never reorders). Receives the facade's messages. A
// network whose SDK raises an error counts as not ready; the flow goes on.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/ads/network_type.h"

namespace game {

class LoadsAds : public engine::Component {
  COMMANDO_CLASS(LoadsAds)
 public:
  engine::Ref<engine::Text> text;  // debug lines; unset drops them
  // The priority list, made once per process.
  static std::optional<std::deque<NetworkType>> _NetWorks;

  void start() override;
  void onEnable() override;

  void LoadAd();
  void ShowAd(bool LevelEnd);
  void LoadChartBoost();
  void ShowChartBoost();
  void LoadStartApp();
  void ShowStartApp();
  void LoadEngineAd() {}
  void ShowEngineAd();
  void LoadAirpush() {}
  void ShowAirpush() {}
  void printQueuePeek();
  void Show(const std::string& msg);
  void didCacheInterstitial(const std::string& location);
  void didFailToLoadInterstitial(const std::string& location, const std::string& error);
};

}  // namespace game
