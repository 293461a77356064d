/*
 * Only registers the class and its leaf field with the engine; nothing here reads the field.
 */
#include "game/enemies/dust.h"

#include "engine/visual/particle_emitter.h"

namespace game {

const engine::ClassInfo& Dust::staticClassInfo() {
  static const auto info = engine::describeClass<Dust, engine::Component>(
      "Dust", [](auto& c) { c.field("leaf", &Dust::leaf); });
  return info;
}

}  // namespace game
