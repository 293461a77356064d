/*
 * Registers the component and exposes its FB_Banner by reference, so banner must not be null when
 * the getter runs; the banner does the loading and releasing.
 */
#include "game/ads/fbbanner_gameobjectscript.h"

namespace game {

const engine::ClassInfo& fbbanner_gameobjectscript::staticClassInfo() {
  static const auto info = engine::describeClass<fbbanner_gameobjectscript, engine::Component>(
      "fbbanner_gameobjectscript", [](auto& c) {
        c.getter("banner",
                 [](const fbbanner_gameobjectscript& s) -> const FB_Banner& { return *s.banner; });
      });
  return info;
}

}  // namespace game
