/*
 * Registers loding under its own name with the fields and operations LodingScreen describes.
 */
#include "game/menus/loding.h"

namespace game {

const engine::ClassInfo& loding::staticClassInfo() {
  static const auto info = engine::describeClass<loding, engine::Component>(
      "loding", [](auto& c) { describeScreen(c); });
  return info;
}

}  // namespace game
