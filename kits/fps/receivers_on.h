// Finds the DamageReceivers among an object's live components. Pointers are valid for the current
// call only (receivers may be destroyed by the hit they take).
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "kits/fps/damage_receiver.h"

namespace kits {

struct ReceiverOn {
  engine::Component* component = nullptr;  // the receiver's component, for liveness checks
  DamageReceiver* receiver = nullptr;
};

void appendReceiversOn(engine::GameObject object, std::vector<ReceiverOn>& out);
bool hasReceiver(engine::GameObject object);

}  // namespace kits
