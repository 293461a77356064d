// A soldier's hearing and sight: a trigger volume that alerts its soldier when the player walks
// in. Sits on a child of the soldier (the nearest TerroristAI above it is the soldier).
#pragma once

#include "engine/core/component.h"
#include "game/enemies/terrorist_ai.h"

namespace game {

class PlayerDetector : public engine::Component {
  COMMANDO_CLASS(PlayerDetector)
 public:
  engine::Ref<TerroristAI> _parent;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
