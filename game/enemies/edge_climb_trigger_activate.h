// Switches on another trigger collider the first time anything enters its own trigger volume;
// it never switches it off again.
#pragma once

#include "engine/core/component.h"

namespace engine {
class BoxCollider;
}

namespace game {

class EdgeClimbTriggerActivate : public engine::Component {
  COMMANDO_CLASS(EdgeClimbTriggerActivate)
 public:
  engine::Ref<engine::BoxCollider> triggerToActivate;

  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
