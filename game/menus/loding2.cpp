/*
 * Exposes skip by name; it loads the scene directly, with no progress bar or advert in between.
 */
#include "game/menus/loding2.h"

#include "engine/core/engine.h"

namespace game {

const engine::ClassInfo& loding2::staticClassInfo() {
  static const auto info = engine::describeClass<loding2, engine::Component>(
      "loding2", [](auto& c) { c.op("skip", &loding2::skip); });
  return info;
}

void loding2::skip() {
  engine::SceneManager::loadScene(2);
}

}  // namespace game
