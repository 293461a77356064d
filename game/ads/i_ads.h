// What the mediation asks of every advertising network's adapter.
#pragma once

namespace game {

class IAds {
 public:
  virtual ~IAds() = default;
  // Initialises the network's SDK where it needs it.
  virtual void ini() = 0;
  // Requests an interstitial unless one is ready.
  virtual void LoadAds() = 0;
  virtual void ShowAds() = 0;
  virtual bool IsAviableIntersitial() = 0;
};

}  // namespace game
