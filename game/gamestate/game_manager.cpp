#include "game/gamestate/game_manager.h"

#include "engine/core/engine.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/player/input_control.h"

namespace game {

engine::Ref<GameManager> GameManager::instance;

namespace {
// Paused, the completion waits for the resume; a resume writes Gameplay, so the final kill's
// Completed is restored here, else the level could never finish.
bool pausedAtSlowMotionEnd() {
  GameManager* gm = GameManager::instance.get();
  return gm && gm->gameState == GameState::Paused;
}

void finishAfterSlowMotion() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  // Example: the last kill sets Completed with totalTarget 0, a pause writes Paused and the resume
  // Gameplay; the zero target still proves the win. A Failed state does not pass this test and
  // stays.
  if (gm->totalTarget <= 0 && gm->gameState == GameState::Gameplay)
    gm->gameState = GameState::Completed;
  gm->CheckGameStatus();
}
}  // namespace

const engine::ClassInfo& GameManager::staticClassInfo() {
  static const auto info =
      engine::describeClass<GameManager, engine::Component>("GameManager", [](auto& c) {
        c.getter("instance", [](const GameManager&) { return instance; });
        c.field("gameState", &GameManager::gameState);
        c.field("gamePlayConrtroller", &GameManager::gamePlayConrtroller);
        c.field("currentLevel", &GameManager::currentLevel);
        c.field("playerHealth", &GameManager::playerHealth);
        c.field("totalTarget", &GameManager::totalTarget);
        c.op("updateTerroristKills", &GameManager::updateTerroristKills);
        c.op("setPlayerHealth", &GameManager::setPlayerHealth);
        c.op("CheckGameStatus", &GameManager::CheckGameStatus);
      });
  return info;
}

void GameManager::awake() {
  // A handle from an unloaded scene reads null, so each gameplay scene gets its own manager.
  if (!instance) instance = this;
  InputControl::levelFlow = {&pausedAtSlowMotionEnd, &finishAfterSlowMotion};
  gamePlayConrtroller = engine::findObjectOfType<GameplayController>();
  gameState = GameState::Gameplay;
}

void GameManager::setCurrentLevel(const Level& lvl) {
  currentLevel = lvl;
  engine::log("Current level set: " + lvl.objective);
  totalTarget = lvl.target;
  if (gamePlayConrtroller) gamePlayConrtroller->updateTargetTxt(totalTarget, lvl.target);
}

void GameManager::updateTerroristKills() {
  // A kill after the level is lost (a grenade still in the air, a player the kit keeps alive
  // under one hit point) is counted but completes nothing.
  const bool lost = gameState == GameState::Failed;
  if (totalTarget == 1 && !lost)
    if (auto* input = engine::findObjectOfType<InputControl>()) input->allowSlomoEffetct(true, 3);
  totalTarget = totalTarget - 1;
  if (totalTarget <= 0 && !lost) gameState = GameState::Completed;
  if (gamePlayConrtroller) gamePlayConrtroller->updateTargetTxt(totalTarget, currentLevel.target);
}

void GameManager::setPlayerHealth(float remainingHealth) {
  playerHealth = remainingHealth;
  if (gamePlayConrtroller) gamePlayConrtroller->SetPlayerHealth(remainingHealth);
  // The controller fails the level from the same threshold (a fraction of at most 0.009, not
  // 0): a player left with under one hit point is as dead here, so a failed panel never shows
  // over a level that plays on and may still complete.
  if (playerHealth <= 0 || GameplayController::healthFailsLevel(playerHealth)) {
    if (gamePlayConrtroller && playerHealth <= 0) gamePlayConrtroller->SetPlayerHealth(0);
    gameState = totalTarget <= 0 ? GameState::Completed : GameState::Failed;
  }
  CheckGameStatus();
}

void GameManager::CheckGameStatus() {
  // Without a controller there is nothing to run the outcome. Gameplay and Paused match neither
  // branch below, so ordinary health reports pass through without effect.
  if (!gamePlayConrtroller) return;
  if (gameState == GameState::Failed)
    gamePlayConrtroller->LevelFailed();
  else if (gameState == GameState::Completed)
    gamePlayConrtroller->LevelCompleted();
}

}  // namespace game
