// A soldier's hearing and sight: a trigger volume that alerts its soldier when the player walks
// in. Sits on a child of the soldier (the nearest TerroristAI above it is the soldier), on the
// object of its trigger collider.
#pragma once

#include "engine/core/component.h"
#include "game/enemies/terrorist_ai.h"

namespace game {

class PlayerDetector : public engine::Component {
  COMMANDO_CLASS(PlayerDetector)
 public:
  engine::Ref<TerroristAI> _parent;

  void start() override;
  // Once its soldier is alerted the detector has nothing left to do: its trigger leaves the
  // physics world, where a crowd of soldiers would keep it busy with pairs.
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
