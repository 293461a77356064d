/*
 * Passes the player's entry on to the soldier as an alert, then retires in the next physics step
 * that sees the soldier alerted, whoever raised the alert.
 */
#include "game/enemies/player_detector.h"

#include "engine/physics/collider.h"

namespace game {

const engine::ClassInfo& PlayerDetector::staticClassInfo() {
  static const auto info = engine::describeClass<PlayerDetector, engine::Component>(
      "PlayerDetector", [](auto& c) { c.field("_parent", &PlayerDetector::_parent); });
  return info;
}

void PlayerDetector::start() {
  // Upward search: a soldier nested under other objects still hears the player.
  _parent = gameObject().getComponentInParent<TerroristAI>();
}

void PlayerDetector::fixedUpdate() {
  if (!_parent || !_parent->getAlert()) return;
  // Solid colliders on the same object stay enabled; only the triggers are switched off.
  for (engine::Collider* c : gameObject().getComponents<engine::Collider>())
    if (c->isTrigger) c->setEnabled(false);
  setEnabled(false);
}

void PlayerDetector::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  if (_parent && !_parent->getAlert()) _parent->setAlert();
}

}  // namespace game
