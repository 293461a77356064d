/*
 * Copies gameobj2's position to gameobj1 in each update, and leaves gameobj1 where it is while
 * either of them is invalid.
 */
#include "game/enemies/fix.h"

#include "engine/core/engine.h"

namespace game {

const engine::ClassInfo& fix::staticClassInfo() {
  static const auto info = engine::describeClass<fix, engine::Component>("fix", [](auto& c) {
    c.field("gameobj1", &fix::gameobj1);
    c.field("gameobj2", &fix::gameobj2);
  });
  return info;
}

void fix::update() {
  if (gameobj1.valid() && gameobj2.valid()) gameobj1.setPosition(gameobj2.position());
}

}  // namespace game
