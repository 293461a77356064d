/*
 * Runs one gameplay scene: picks the level, sets up its layout and the player, shows health and
 * kills, and handles pausing, the outcome and the buttons that leave the scene. awake chooses the
 * level and starts it; start then hands the level's record to GameManager, which counts kills and
 * calls back with health, target and result. Progress and cash live in PrefsStore, which carries
 * them to the next scene load. Most references are tested before use, so a scene without a given
 * panel or sound still runs.
 */
#include "game/gamestate/gameplay_controller.h"

#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs_store.h"
#include "game/ads/monotization.h"
#include "game/gamestate/game_data.h"
#include "game/gamestate/game_manager.h"
#include "game/gamestate/level_objective.h"
#include "game/gamestate/saved_progress.h"
#include "game/player/gun_data_manager.h"
#include "game/player/input_control.h"
#include "game/shared/scene_numbers.h"

namespace game {

// Static, so it outlasts the scene: finishing a level or pressing continue sets it and the next
// StartGame clears it.
bool GameplayController::next = false;

const engine::ClassInfo& GameplayController::LevelDesing::recordInfo() {
  static const auto info = engine::describeRecord<LevelDesing>("LevelDesing", [](auto& c) {
    c.field("PlayerStartPose", &LevelDesing::PlayerStartPose);
    c.field("LevelObj", &LevelDesing::LevelObj);
    c.field("isSniperLevel", &LevelDesing::isSniperLevel);
    c.field("SniperBullets", &LevelDesing::SniperBullets);
  });
  return info;
}

// The strings are the names under which members are reached from outside the code. "Delay" must
// stay as it is, since SetPlayerHealth invokes it by that name.
const engine::ClassInfo& GameplayController::staticClassInfo() {
  using G = GameplayController;
  static const auto info =
      engine::describeClass<G, engine::Component>("GameplayController", [](auto& c) {
        c.field("a", &G::a);
        c.field("soundController", &G::soundController);
        c.field("BulletHit", &G::BulletHit);
        c.field("BloodImg", &G::BloodImg);
        c.field("TargetTxt", &G::TargetTxt);
        c.field("ScoreTxt", &G::ScoreTxt);
        c.field("PlayerHealthBar", &G::PlayerHealthBar);
        c.field("Player", &G::Player);
        c.field("_selectedLevel", &G::_selectedLevel);
        c.field("SelectedLevel", &G::SelectedLevel);
        c.field("Testing", &G::Testing);
        c.field("_tutorialPanel", &G::_tutorialPanel);
        c.field("_levelObjectivePanel", &G::_levelObjectivePanel);
        c.field("_levelComplete", &G::_levelComplete);
        c.field("_levelFailed", &G::_levelFailed);
        c.field("_levelPaused", &G::_levelPaused);
        c.getter("next", [](const G&) { return next; });
        c.field("gamePaused", &G::gamePaused);
        c.field("AllLevels", &G::AllLevels);
        c.op("StartGame", &G::StartGame);
        c.op("ShowLevelObjective", &G::ShowLevelObjective);
        c.op("ActivateLevel", &G::ActivateLevel);
        c.op("SetPlayerHealth", &G::SetPlayerHealth);
        c.op("Delay", &G::Delay);
        // The second argument is not used, so one argument serves calls by name.
        c.opFn("updateTargetTxt", engine::ArgKind::Int, [](G& g, const engine::Arg& v) {
          g.updateTargetTxt(std::get<int>(v), std::get<int>(v));
        });
        c.op("updateScoreTxt", &G::updateScoreTxt);
        c.op("LevelFailed", &G::LevelFailed);
        c.op("LevelCompleted", &G::LevelCompleted);
        c.op("GamePause", &G::GamePause);
        c.op("OnHomePressed", &G::OnHomePressed);
        c.op("OnReplayPressed", &G::OnReplayPressed);
        c.op("OnContinueePressed", &G::OnContinueePressed);
        c.op("ShowTutorial", &G::ShowTutorial);
      });
  return info;
}

void GameplayController::awake() {
  // Written only when missing, so a value saved earlier is kept.
  if (!engine::PrefsStore::hasKey("Tutorial")) engine::PrefsStore::setString("Tutorial", "NotDone");
  // With Testing on, the level number already set on the component is used instead of the saved
  // one.
  if (!Testing) SelectedLevel = engine::PrefsStore::getInt("SelectedLevel");
  if (hasLevels()) {
    // Done before the lookup because getSelectedLevel has no range check of its own.
    SelectedLevel = levelInRange("SelectedLevel", SelectedLevel, levelCount());
    _selectedLevel = GameData::Instance->getSelectedLevel(0, SelectedLevel);
  }
  StartGame();
}

// Handing over the level waits until here because GameManager sets its instance in awake.
void GameplayController::start() {
  Monotization::LoadAds();
  if (GameManager::instance && _selectedLevel)
    GameManager::instance->setCurrentLevel(*_selectedLevel);
  soundController = engine::findObjectOfType<SoundController>();
  if (soundController) soundController->InGamePlay();
}

void GameplayController::StartGame() {
  next = false;
  ShowLevelObjective();
  ActivateLevel(SelectedLevel);
}

// Without a level record the panel still opens, with its texts left as they are.
void GameplayController::ShowLevelObjective() {
  if (!_levelObjectivePanel) return;
  _levelObjectivePanel.setActive(true);
  auto* objective = _levelObjectivePanel.getComponent<LevelObjective>();
  if (objective && _selectedLevel)
    objective->setObjectivePanel(_selectedLevel->objective,
                                 engine::formatInt(_selectedLevel->reward), SelectedLevel);
}

namespace {
constexpr int kSniperSlot = 7;  // the sniper rifle's weapon slot
}  // namespace

// Shows the layout numbered sLevel and hides the others; a number outside AllLevels hides them
// all. The record is looked up by SelectedLevel, so sLevel has to be equal to it, as it is when
// StartGame calls.
void GameplayController::ActivateLevel(int sLevel) {
  for (std::size_t i = 0; i < AllLevels.size(); ++i) {
    LevelDesing& layout = AllLevels[i];
    if (static_cast<int>(i) != sLevel) {
      if (layout.LevelObj) layout.LevelObj.setActive(false);
      continue;
    }
    if (layout.LevelObj) layout.LevelObj.setActive(true);
    if (Player && layout.PlayerStartPose) {
      Player.setPosition(layout.PlayerStartPose.position());
      Player.setRotation(layout.PlayerStartPose.rotation());
    }
    if (!hasLevels()) continue;
    const Level& record = GameData::Instance->getSelectedLevel(0, SelectedLevel);
    // On a sniper level the player shoots from a fixed spot, so the joystick is off.
    if (auto* input = engine::findObjectOfType<InputControl>())
      input->enableJoystick(!record.isSniperLevel);
    // Whether it is a sniper level comes from the level record, but the number of bullets comes
    // from the scene's layout.
    if (record.isSniperLevel)
      if (auto* guns = engine::findObjectOfType<GunDataManager>())
        guns->setWeapon(kSniperSlot, layout.SniperBullets);
  }
}

// True for anything under about 0.9 hit points: 0.5 gives 0.005 and fails, 1 gives 0.01 and plays
// on. GameManager uses the same test, so both agree on when the player is dead.
bool GameplayController::healthFailsLevel(float h) {
  return static_cast<double>(h / 100.f) <= 0.009;
}

// False when there is no manager, so low health then fails the level.
bool GameplayController::targetMet() const {
  return GameManager::instance && GameManager::instance->totalTarget <= 0;
}

// Takes hit points out of 100 and shows every report as a hit, with sound, blood and the new bar
// length, before it checks for defeat.
void GameplayController::SetPlayerHealth(float h) {
  const float fraction = h / 100.f;
  engine::log(engine::formatShortest(fraction) + " Remaining Health");
  if (BulletHit) BulletHit->play();
  if (BloodImg) BloodImg.setActive(true);
  // Delay ends the hit sound and hides the blood half a second later.
  invoke("Delay", 0.5f);
  if (PlayerHealthBar) PlayerHealthBar->setFillAmount(fraction);
  // Once the target is met the level completes after its slow motion; dying then fails nothing.
  if (healthFailsLevel(h) && !targetMet()) {
    engine::log("LevelFailed");
    LevelFailed();
  }
}

void GameplayController::Delay() {
  if (BulletHit) BulletHit->stop();
  if (BloodImg) BloodImg.setActive(false);
}

void GameplayController::updateTargetTxt(int t, int /*totalTarget*/) {
  if (TargetTxt) TargetTxt->text = engine::formatInt(t);
}

void GameplayController::updateScoreTxt(int score) {
  if (ScoreTxt) ScoreTxt->text = engine::formatInt(score);
}

void GameplayController::LevelFailed() {
  engine::Device::vibrate();
  if (_levelFailed) _levelFailed.setActive(true);
  if (soundController) soundController->GameOverSound();
}

// Guards the unchecked lookups of mission 0 and its levels; callers test it before they read a
// level record.
bool GameplayController::hasLevels() const {
  return GameData::Instance && !GameData::Instance->Missions.empty() &&
         !GameData::Instance->getSelectedMission(0).Levels.empty();
}

// Falls back to the number of layouts in the scene when there is no mission data.
int GameplayController::levelCount() const {
  if (GameData::Instance && !GameData::Instance->Missions.empty())
    return static_cast<int>(GameData::Instance->getSelectedMission(0).Levels.size());
  return static_cast<int>(AllLevels.size());
}

// May run more than once for a level, because GameManager calls it on each status check while the
// state is Completed.
void GameplayController::LevelCompleted() {
  engine::Device::vibrate();
  engine::log("LevelCompelte");
  // Keeps repeated calls from paying the reward or unlocking a level again.
  if (!completionApplied_) {
    completionApplied_ = true;
    const int totalLevels = unlockedLevels();
    const int selected = engine::PrefsStore::getInt("SelectedLevel");
    // Level numbers start at 0, so a difference of 1 means the newest unlocked level was finished:
    // with 3 unlocked, that is level 2. Replaying level 0 gives 3 and unlocks nothing. The 64-bit
    // subtraction cannot overflow on extreme saved values.
    if (int64_t{totalLevels} - selected == 1) {
      engine::PrefsStore::setInt("TotalLevels", addSaturated(totalLevels, 1, "TotalLevels"));
      const int raised = engine::PrefsStore::getInt("TotalLevels");
      engine::PrefsStore::setInt("unLockLevels", addSaturated(raised, 1, "unLockLevels"));
      const int n = levelCount();
      // Keeps TotalLevels within the levels that exist: after the last of 10, 11 is set back to
      // 10.
      if (raised >= n) engine::PrefsStore::setInt("TotalLevels", n);
    }
    // Paid on replays too; without a level record nothing is added.
    const int reward = _selectedLevel ? _selectedLevel->reward : 0;
    engine::PrefsStore::setInt(
        "TotalCash", addSaturated(engine::PrefsStore::getInt("TotalCash"), reward, "TotalCash"));
  }
  if (_levelComplete) _levelComplete.setActive(true);
  next = true;
  if (soundController) soundController->GameComplete();
}

// One button for both directions: the first press pauses and the next resumes.
void GameplayController::GamePause() {
  engine::Device::vibrate();
  const bool wasPaused = gamePaused;
  gamePaused = !gamePaused;
  if (!wasPaused) {
    if (_levelPaused) _levelPaused.setActive(true);
    // Cleared after an ad is asked for and set again on resume, once LoadAds has been called for
    // the next one.
    if (a) {
      Monotization::ShowAds(true);
      a = false;
    }
    // A time scale of 0 stops scaled game time, and the resume below sets it back to 1.
    engine::Time::setTimeScale(0.f);
  } else {
    if (_levelPaused) _levelPaused.setActive(false);
    Monotization::LoadAds();
    a = true;
    engine::Time::setTimeScale(1.f);
    // This overwrites any state, even Completed; GameManager's finishAfterSlowMotion restores that
    // one when the target is met.
    if (GameManager::instance) GameManager::instance->gameState = GameState::Gameplay;
  }
}

void GameplayController::OnHomePressed() {
  engine::SceneManager::loadScene(kSceneMenu);
}

void GameplayController::OnReplayPressed() {
  engine::SceneManager::loadScene(kSceneGameplay);
}

// Selects the next level and goes to the menu, which is where play continues from.
void GameplayController::OnContinueePressed() {
  engine::PrefsStore::setInt(
      "SelectedLevel",
      addSaturated(engine::PrefsStore::getInt("SelectedLevel"), 1, "SelectedLevel"));
  // Wraps to the first level after the last unlocked one: with TotalLevels 10, going on from level
  // 9 gives 10, which becomes 0.
  if (engine::PrefsStore::getInt("SelectedLevel") >= engine::PrefsStore::getInt("TotalLevels"))
    engine::PrefsStore::setInt("SelectedLevel", 0);
  next = true;
  engine::SceneManager::loadScene(kSceneMenu);
}

void GameplayController::ShowTutorial() {
  if (_tutorialPanel) _tutorialPanel.setActive(true);
}

}  // namespace game
