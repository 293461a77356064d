/*
 * Requests the interstitial at scene start and displays it from a timer. A failed request is only
 * logged, so the timer is set either way. It finds Display by its name, which must match the one
 * registered in staticClassInfo.
 */
#include "game/ads/crosspromostart.h"

#include <exception>

#include "engine/core/trace.h"

namespace game {

const engine::ClassInfo& crosspromostart::staticClassInfo() {
  static const auto info = engine::describeClass<crosspromostart, engine::Component>(
      "crosspromostart", [](auto& c) { c.op("Display", &crosspromostart::Display); });
  return info;
}

void crosspromostart::start() {
  try {
    cross.LoadAdsInters();
  } catch (const std::exception& e) {
    engine::log(std::string("crosspromostart: LoadAds failed: ") + e.what());
  }
  invoke("Display", 3.f);
}

void crosspromostart::Display() {
  try {
    cross.DisplayAds();
  } catch (const std::exception& e) {
    engine::log(std::string("crosspromostart: DisplayAds failed: ") + e.what());
  }
}

}  // namespace game
