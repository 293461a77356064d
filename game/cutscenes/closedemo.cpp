/*
 * Registers a single operation under the name "CloseDemo", through which a scene button can quit
 * the application.
 */
#include "game/cutscenes/closedemo.h"

#include "engine/core/engine.h"
#include "engine/platform/device.h"

namespace game {

const engine::ClassInfo& closedemo::staticClassInfo() {
  static const auto info = engine::describeClass<closedemo, engine::Component>(
      "closedemo", [](auto& c) { c.op("CloseDemo", &closedemo::CloseDemo); });
  return info;
}

void closedemo::CloseDemo() {
  engine::Device::quit();
}

}  // namespace game
