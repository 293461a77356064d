// Runs a level in the gameplay scene: activates the selected level's layout, places the player,
// sets up sniper levels, keeps the head-up display for GameManager, runs the completion (unlock,
// reward, completed panel) or the failure, and owns the pause toggle and the result actions.
#pragma once

#include <optional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gamestate/level.h"
#include "game/shared/sound_controller.h"

namespace game {

class GameplayController : public engine::Component {
  COMMANDO_CLASS(GameplayController)
 public:
  // The layout of one level in the scene, indexed by level number.
  struct LevelDesing {
    COMMANDO_RECORD(LevelDesing)
    engine::GameObject PlayerStartPose;
    engine::GameObject LevelObj;
    bool isSniperLevel = false;  // the level start reads the Level record's flag instead
    int SniperBullets = 5;
  };

  bool a = true;
  engine::Ref<SoundController> soundController;
  engine::Ref<engine::AudioSource> BulletHit;
  engine::GameObject BloodImg;
  engine::Ref<engine::Text> TargetTxt;
  engine::Ref<engine::Text> ScoreTxt;
  engine::Ref<engine::Image> PlayerHealthBar;
  engine::GameObject Player;
  std::optional<Level> _selectedLevel;  // empty when no GameData was alive
  int SelectedLevel = 0;
  bool Testing = false;
  engine::GameObject _tutorialPanel;
  engine::GameObject _levelObjectivePanel;
  engine::GameObject _levelComplete;
  engine::GameObject _levelFailed;
  engine::GameObject _levelPaused;
  static bool next;
  bool gamePaused = false;
  std::vector<LevelDesing> AllLevels;

  void awake() override;
  void start() override;

  void StartGame();
  void ShowLevelObjective();
  void ActivateLevel(int sLevel);
  // Remaining hit points, 100 = full health.
  void SetPlayerHealth(float h);
  void Delay();
  void updateTargetTxt(int t, int totalTarget);
  void updateScoreTxt(int score);
  void LevelFailed();
  void LevelCompleted();
  void GamePause();
  void OnHomePressed();
  void OnReplayPressed();
  void OnContinueePressed();
  void ShowTutorial();
  // Whether h remaining hit points (100 = full) fail the level: a fraction of at most 0.009.
  static bool healthFailsLevel(float h);

 private:
  bool targetMet() const;
  int levelCount() const;
  bool hasLevels() const;  // GameData is alive with at least one level in mission 0
  // A level run pays its reward and applies its unlock once, however often it is completed.
  bool completionApplied_ = false;
};

}  // namespace game
