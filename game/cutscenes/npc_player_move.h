// The boarding shot: the walking figure heads for the helicopter; at the trigger tagged
// "stopeAgent" it stops, the door opens, the screen fades, the figure appears aboard and the
// helicopter takes off.
#pragma once

#include "engine/core/component.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class NPCPlayerMove : public engine::Component {
  COMMANDO_CLASS(NPCPlayerMove)
 public:
  static constexpr float kFadeSeconds = 2.f;

  engine::GameObject target;                // where the figure walks to, at the helicopter
  engine::Ref<engine::NavMeshAgent> agent;  // the own object's agent, taken at start
  engine::GameObject player1;               // the walking figure; animator parameters "idle", "run"
  engine::GameObject player2;               // the figure aboard, shown after the fade
  engine::GameObject helicopter;            // animator parameter "flyNow"
  engine::GameObject helicopterCamera;
  engine::GameObject fadeImage;  // animator parameter "fade"
  engine::GameObject startCamera;

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine fade();
};

}  // namespace game
