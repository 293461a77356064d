/*
 * Enables the referenced collider on each entry, whatever object came in; no tag is checked, a
 * repeat entry just enables it again, and an unset reference is skipped.
 */
#include "game/enemies/edge_climb_trigger_activate.h"

#include "engine/physics/collider.h"

namespace game {

const engine::ClassInfo& EdgeClimbTriggerActivate::staticClassInfo() {
  static const auto info = engine::describeClass<EdgeClimbTriggerActivate, engine::Component>(
      "EdgeClimbTriggerActivate",
      [](auto& c) { c.field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate); });
  return info;
}

void EdgeClimbTriggerActivate::onTriggerEnter(engine::Collider& /*other*/) {
  if (triggerToActivate) triggerToActivate->setEnabled(true);
}

}  // namespace game
