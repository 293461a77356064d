// The menu scene's controller: shows one full-screen menu at a time (a canvas group named by its
// object) with a fade-in, applies the back rules, opens the pop-ups and outside pages, and runs
// the level list: lock overlays, button tints, the briefing and the choice of a level.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/shared/sound_controller.h"

namespace game {

class UIManager : public engine::Component {
  COMMANDO_CLASS(UIManager)
 public:
  std::string currentMenu = "MainMenu";
  float changeSpeed = 2.f;  // opacity per second of the fade-in
  std::vector<engine::Ref<engine::CanvasGroup>> Menues;
  bool canChange = false;
  engine::Ref<engine::CanvasGroup> CurrentMenuCG;
  engine::Ref<engine::Text> DescriptionTxt;
  engine::Ref<engine::Text> LevelTxt;
  float typingSpeed = 0.5f;  // seconds between two typed letters
  engine::Ref<engine::Text> MissionTitleTxt;
  engine::Ref<engine::Text> MissionDescriptionTxt;
  engine::GameObject GameStartPanel;
  std::string levelDescription = "Hello world!";
  engine::Ref<engine::Text> RewardTxt;
  // Its children are the level buttons in level order, then one child that is not a button.
  engine::GameObject LevelParent;
  std::vector<engine::Ref<engine::Button>> LevelButtons;
  engine::GameObject settingsPanel;
  engine::GameObject exitPanel;
  engine::GameObject loadingPanel;
  int unlockLevels = 0;
  std::vector<engine::GameObject> lockButtons;  // overlay j covers level j + 1
  engine::Ref<SoundController> soundController;
  int currentLevel = 0;

  void start() override;
  void update() override;

  void OpenMenu(const std::string& Name);
  void Back();
  void PlayGame();
  void quitApplication();
  void settingsPanel_On();
  void settingsPanel_Off();
  void exitPanel_On();
  void exitPanel_Off();
  void OnButtonClick(const std::string& typeOfButton);

  void SelectLevel(int lvl);
  void LoadingPanel_On();
  void UpdateLevelsUI();
  // The briefing; isLocked is true on the playable path. Stops every routine of this component
  // when it ends, other briefings included.
  engine::Routine typeMyMessage(std::string _message, bool isLocked);
  void rewardedVideo();

 private:
  void applyLockOverlays();
  void buildLevelList();
  void playButtonClick();
};

}  // namespace game
