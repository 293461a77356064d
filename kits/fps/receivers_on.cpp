/*
 * Finds damage receivers by testing each live component of one object, without looking at parents
 * or children.
 */
#include "kits/fps/receivers_on.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace kits {

void appendReceiversOn(engine::GameObject object, std::vector<ReceiverOn>& out) {
  if (!object.valid()) return;
  for (engine::Component* c : object.components()) {
    if (c->isDestroyed()) continue;
    // DamageReceiver is not derived from Component, so only a dynamic_cast can cross from one to
    // the other.
    if (auto* r = dynamic_cast<DamageReceiver*>(c)) out.push_back({c, r});
  }
}

bool hasReceiver(engine::GameObject object) {
  if (!object.valid()) return false;
  for (engine::Component* c : object.components())
    if (!c->isDestroyed() && dynamic_cast<DamageReceiver*>(c)) return true;
  return false;
}

}  // namespace kits
