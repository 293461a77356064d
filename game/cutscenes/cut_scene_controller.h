// Runs the insertion after boarding: the 25-second flight, the hand-over to the jump helicopter
// placed at the selected level's position, the jump, the free fall and the parachute; also the
// skip button. The jump helicopter is a copy of `flyHelicopter`, found again by its tag "helicop".
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace game {

class CutSceneController : public engine::Component {
  COMMANDO_CLASS(CutSceneController)
 public:
  static constexpr float kFlightSeconds = 25.f;
  static constexpr float kHandOverFadeSeconds = 1.f;
  static constexpr float kHeliflyDelay = 0.4f;   // after the jump press
  static constexpr float kFreeFallDelay = 1.f;   // after "helifly"
  static constexpr float kAutoOpenDelay = 20.f;  // after the free-fall change

  // One per level, by level number: where the jump helicopter is placed.
  std::vector<engine::GameObject> playerPositions;
  engine::Template flyHelicopter;
  engine::GameObject fadeImage;  // animator parameter "fade"
  engine::GameObject helicopterCamera;
  engine::GameObject helicopter;
  engine::GameObject jumpButton;
  engine::GameObject openParachuteBtn;
  engine::GameObject camera1;
  engine::GameObject skipButton;
  engine::GameObject boost;  // press and release reach the parachute figure's RemoveableScript
  bool openParachuteClick = false;  // stays true once the parachute is open
  int selectedLevel = 0;

  void start() override;

  void jumpNow();
  void openParachuteButton();
  void parachuteController();
  void SkipButton();

 private:
  engine::Routine flight();
  engine::Routine jump();
};

}  // namespace game
