// Bookkeeping of the running level: its state, the kills still needed and the player's health as
// last reported. Decides the outcome and has the gameplay controller run it. One per gameplay
// scene, reached through the static instance.
#pragma once

#include "engine/core/component.h"
#include "game/gamestate/game_state.h"
#include "game/gamestate/level.h"

namespace game {

class GameplayController;

class GameManager : public engine::Component {
  COMMANDO_CLASS(GameManager)
 public:
  static engine::Ref<GameManager> instance;
  GameState gameState = GameState::Gameplay;
  engine::Ref<GameplayController> gamePlayConrtroller;
  Level currentLevel;
  float playerHealth = 100.f;
  int totalTarget = 0;  // goes below 0 when more soldiers die than the target asks

  void awake() override;

  void setCurrentLevel(const Level& lvl);
  void updateTerroristKills();
  // Remaining hit points, 100 = full health.
  void setPlayerHealth(float remainingHealth);
  void CheckGameStatus();
};

}  // namespace game
