/*
 * Walks a figure towards a target and, when it enters the "stopeAgent" trigger, hands the scene
 * over to the helicopter. Each update feeds the agent its destination; the trigger ends the run
 * animation, wakes the door's animator and starts the fade routine. That routine swaps figures and
 * cameras and finally sets "flyNow", the flag HelicopterFlight waits for.
 */
#include "game/cutscenes/npc_player_move.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "game/cutscenes/cutscene_animators.h"

namespace game {

const engine::ClassInfo& NPCPlayerMove::staticClassInfo() {
  using N = NPCPlayerMove;
  static const auto info =
      engine::describeClass<N, engine::Component>("NPCPlayerMove", [](auto& c) {
        c.field("target", &N::target);
        c.field("agent", &N::agent);
        c.field("player1", &N::player1);
        c.field("player2", &N::player2);
        c.field("helicopter", &N::helicopter);
        c.field("helicopterCamera", &N::helicopterCamera);
        c.field("fadeImage", &N::fadeImage);
        c.field("startCamera", &N::startCamera);
      });
  return info;
}

void NPCPlayerMove::start() {
  // Replaces whatever the scene assigned to the field; a null result simply leaves update without
  // work.
  agent = getComponent<engine::NavMeshAgent>();
  setAnimatorBool(player1, "idle", true);
  setAnimatorBool(player1, "run", true);
}

void NPCPlayerMove::update() {
  // Kept up after the stop too: the figure stays where the path ends.
  if (agent && target.valid()) agent->setDestination(target.position());
}

void NPCPlayerMove::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("stopeAgent")) return;
  setAnimatorBool(player1, "run", false);
  engine::GameObject door = engine::findWithTag("doorOpen");
  // A missing door or animator is passed over, so the fade still starts.
  if (auto* anim = door.valid() ? door.getComponent<engine::Animator>() : nullptr)
    anim->setEnabled(true);
  startRoutine(fade());
}

engine::Routine NPCPlayerMove::fade() {
  setAnimatorBool(fadeImage, "fade", true);
  co_await engine::waitForSeconds(kFadeSeconds);
  if (player2.valid()) player2.setActive(true);
  if (player1.valid()) player1.setActive(false);
  setAnimatorBool(fadeImage, "fade", false);
  // Switched on before the start camera goes off, so there is no moment with neither active.
  if (helicopterCamera.valid()) helicopterCamera.setActive(true);
  if (startCamera.valid()) startCamera.setActive(false);
  // Comes last, so the helicopter lifts off only after its own camera is on.
  setAnimatorBool(helicopter, "flyNow", true);
}

}  // namespace game
