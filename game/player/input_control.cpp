#include "game/player/input_control.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/gamestate/game_manager.h"

namespace game {

const engine::ClassInfo& InputControl::staticClassInfo() {
  static const auto info =
      engine::describeClass<InputControl, kits::FpsInputRecord>("InputControl", [](auto& c) {
        c.field("FPSPlayerComponent", &InputControl::FPSPlayerComponent);
        c.field("Joystick", &InputControl::Joystick);
        c.field("canSlowMotion", &InputControl::canSlowMotion);
        c.field("slowMotionTime", &InputControl::slowMotionTime);
        c.field("canFire", &InputControl::canFire);
        c.op("enableJoystick", &InputControl::enableJoystick);
        // By name the only caller's form: allowed, for the given real seconds.
        c.opFn("allowSlomoEffetct", engine::ArgKind::Float,
               [](InputControl& i, const engine::Arg& v) {
                 i.allowSlomoEffetct(true, std::get<float>(v));
               });
      });
  return info;
}

void InputControl::start() {
  FPSPlayerComponent = getComponent<kits::FPSPlayer>();
}

bool InputControl::playerReady() const {
  return FPSPlayerComponent && !FPSPlayerComponent->restarting;
}

void InputControl::update() {
  if (!playerReady()) {
    fireHold = false;
    return;
  }
  checkSlowMotionEnd();
  fireHold = canFire;
}

void InputControl::checkSlowMotionEnd() {
  if (!canSlowMotion || !(engine::Time::realtimeSinceStartup() > slowMotionTime)) return;
  GameManager* gm = GameManager::instance.get();
  // Paused, the completion waits for the resume; a resume writes Gameplay, so the final kill's
  // Completed is restored here, else the level could never finish.
  if (gm && gm->gameState == GameState::Paused) return;
  canSlowMotion = false;
  bulletTimePress = false;
  if (!gm) return;
  if (gm->totalTarget <= 0 && gm->gameState == GameState::Gameplay)
    gm->gameState = GameState::Completed;
  gm->CheckGameStatus();
}

void InputControl::allowSlomoEffetct(bool allow, float forTime) {
  canSlowMotion = allow;
  slowMotionTime = engine::Time::realtimeSinceStartup() + forTime;
  bulletTimePress = true;
}

void InputControl::enableJoystick(bool enable) {
  if (!Joystick) return;
  Joystick->setActivated(enable);
  Joystick->setEnabled(enable);
}

}  // namespace game
