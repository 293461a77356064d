/*
 * Turns the component's own enable and disable into a setActive call on each listed object that is
 * still valid, both through one shared helper.
 */
#include "game/scenes/level_soldiers.h"

#include "engine/core/engine.h"

namespace game {

const engine::ClassInfo& LevelSoldiers::staticClassInfo() {
  // Built on the first call and shared from then on.
  static const auto info = engine::describeClass<LevelSoldiers, engine::Component>(
      "LevelSoldiers", [](auto& c) { c.field("soldiers", &LevelSoldiers::soldiers); });
  return info;
}

void LevelSoldiers::onEnable() {
  setSoldiersActive(true);
}

void LevelSoldiers::onDisable() {
  setSoldiersActive(false);
}

void LevelSoldiers::setSoldiersActive(bool active) {
  for (engine::GameObject s : soldiers)
    if (s.valid()) s.setActive(active);
}

}  // namespace game
