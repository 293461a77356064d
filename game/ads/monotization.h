// The advertising facade that screens call: each request is a message to the object named
// "Main Camera", where the interstitial mediation receives it. Nothing is returned.
#pragma once

namespace game {

class Monotization {
 public:
  // Preloads an interstitial ("LoadAd").
  static void LoadAds();
  // Asks for an interstitial to be shown ("ShowAd" with the flag).
  static void ShowAds(bool lvlEnd);
};

}  // namespace game
