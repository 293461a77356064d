/*
 * Hands its object to the engine for delayed removal once, at start, so _timeToDestroy must be set
 * before then.
 */
#include "game/enemies/destroyed_timer.h"

#include "engine/core/engine.h"

namespace game {

const engine::ClassInfo& destroyedTimer::staticClassInfo() {
  static const auto info = engine::describeClass<destroyedTimer, engine::Component>(
      "destroyedTimer",
      [](auto& c) { c.field("_timeToDestroy", &destroyedTimer::_timeToDestroy); });
  return info;
}

void destroyedTimer::start() {
  engine::destroy(gameObject(), _timeToDestroy);
}

}  // namespace game
