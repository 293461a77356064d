// The advertising facade that screens call: each request is a message to the object named
// "Main Camera", where the interstitial mediation receives it. Nothing is returned. An instance
// in the menu scene serves the buttons bound to the non-static operations.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

class Monotization : public engine::Component {
  COMMANDO_CLASS(Monotization)
 public:
  // Preloads an interstitial ("LoadAd").
  static void LoadAds();
  // Asks for an interstitial to be shown ("ShowAd" with the flag).
  static void ShowAds(bool lvlEnd);
  void _LoadAds();
  void _ShowAds();
  static void LoadAds_Banner();
  static void ShowAds_Banner(bool lvlEnd);
  static void Hide_Banner(bool lvlEnd);
  static void LoadAds_BigBanner();
  static void ShowAds_BigBanner(bool lvlEnd);
  static void Hide_BigBanner(bool lvlEnd);
  // Per-network test buttons: "loadStart", "loadFb", "loadAir", "loadChart" and the "show..."
  // words; any other word sends nothing.
  void LoadAdButtons(const std::string& any);
  void ShowAdButton(const std::string& any);
};

}  // namespace game
