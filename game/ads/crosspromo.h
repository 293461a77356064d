// The bridge to the maker's cross-promotion plugin: each call is one static method of the
// plugin's platform class, with the current activity first. Results are the plugin's own.
#pragma once

#include <string>

namespace game {

class crosspromo {
 public:
  void LoadAdsInters();
  void DisplayAds();
  void LogEvent(const std::string& name);
};

}  // namespace game
