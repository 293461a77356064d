/*
 * Registers loding1 under its own name, reusing the table entries LodingScreen describes.
 */
#include "game/menus/loding1.h"

namespace game {

const engine::ClassInfo& loding1::staticClassInfo() {
  static const auto info = engine::describeClass<loding1, engine::Component>(
      "loding1", [](auto& c) { describeScreen(c); });
  return info;
}

}  // namespace game
