/*
 * Runs the menu scene's screens and level list. Opening a menu picks one canvas group, which
 * update fades in frame by frame, while currentMenu tells Back where to go. Progress sits in two
 * preferences: "TotalLevels" decides which level buttons are white and which levels SelectLevel
 * accepts, "unLockLevels" how many lock overlays are hidden; rewardedVideo raises both and
 * refreshes the display. Picking an unlocked level stores it, types its objective and loads the
 * cut scene after a delay.
 */
#include "game/menus/ui_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs_store.h"
#include "engine/ui/image.h"
#include "game/ads/ads_config.h"
#include "game/gamestate/game_data.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/gamestate/saved_progress.h"
#include "game/menus/menu_fade.h"
#include "game/menus/store_ui_manager.h"
#include "game/shared/scene_numbers.h"

namespace game {

namespace {

constexpr const char* kStoreHost = "https://play.google.com";
constexpr const char* kLockedMessage = "You have to complete the previous level";

// Null when no GameData is alive or it holds no missions. The pointer is borrowed, so callers
// fetch it afresh instead of keeping it.
const Mission* missionZero() {
  GameData* data = GameData::Instance.get();
  if (!data || data->Missions.empty()) return nullptr;
  return &data->getSelectedMission(0);
}

// Buttons may name any level number; a number outside the mission has no record to show.
const Level* levelOfMissionZero(int lvl) {
  const Mission* m = missionZero();
  if (!m || lvl < 0 || lvl >= static_cast<int>(m->Levels.size())) return nullptr;
  return &m->Levels[static_cast<std::size_t>(lvl)];
}

// Length in bytes of the UTF-8 sequence that starts with `lead`.
std::size_t utf8Length(unsigned char lead) {
  // Tested from the longest form down, as each lead range starts above the next: 0xC3 falls
  // through to 2. A stray continuation byte counts as 1, so the typing loop still moves on.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

const engine::ClassInfo& UIManager::staticClassInfo() {
  static const auto info =
      engine::describeClass<UIManager, engine::Component>("UIManager", [](auto& c) {
        c.field("currentMenu", &UIManager::currentMenu);
        c.field("changeSpeed", &UIManager::changeSpeed);
        c.field("Menues", &UIManager::Menues);
        c.field("canChange", &UIManager::canChange);
        c.field("CurrentMenuCG", &UIManager::CurrentMenuCG);
        c.field("DescriptionTxt", &UIManager::DescriptionTxt);
        c.field("LevelTxt", &UIManager::LevelTxt);
        c.field("typingSpeed", &UIManager::typingSpeed);
        c.field("MissionTitleTxt", &UIManager::MissionTitleTxt);
        c.field("MissionDescriptionTxt", &UIManager::MissionDescriptionTxt);
        c.field("GameStartPanel", &UIManager::GameStartPanel);
        c.field("levelDescription", &UIManager::levelDescription);
        c.field("RewardTxt", &UIManager::RewardTxt);
        c.field("LevelParent", &UIManager::LevelParent);
        c.field("LevelButtons", &UIManager::LevelButtons);
        c.field("settingsPanel", &UIManager::settingsPanel);
        c.field("exitPanel", &UIManager::exitPanel);
        c.field("loadingPanel", &UIManager::loadingPanel);
        c.field("unlockLevels", &UIManager::unlockLevels);
        c.field("lockButtons", &UIManager::lockButtons);
        c.field("soundController", &UIManager::soundController);
        c.field("currentLevel", &UIManager::currentLevel);
        c.op("OpenMenu", &UIManager::OpenMenu);
        c.op("Back", &UIManager::Back);
        c.op("PlayGame", &UIManager::PlayGame);
        c.op("quitApplication", &UIManager::quitApplication);
        c.op("settingsPanel_On", &UIManager::settingsPanel_On);
        c.op("settingsPanel_Off", &UIManager::settingsPanel_Off);
        c.op("exitPanel_On", &UIManager::exitPanel_On);
        c.op("exitPanel_Off", &UIManager::exitPanel_Off);
        c.op("OnButtonClick", &UIManager::OnButtonClick);
        c.op("SelectLevel", &UIManager::SelectLevel);
        c.op("LoadingPanel_On", &UIManager::LoadingPanel_On);
        c.op("UpdateLevelsUI", &UIManager::UpdateLevelsUI);
        c.op("rewardedVideo", &UIManager::rewardedVideo);
      });
  return info;
}

void UIManager::start() {
  // Comes first because OpenMenu below plays its click through this reference.
  soundController = engine::findObjectOfType<SoundController>();
  applyLockOverlays();
  // A level left paused leaves the time scale at 0.
  engine::Time::setTimeScale(1.f);
  // The flag is static, so it outlives the scene that set it; clearing it here makes it count for
  // one menu start only.
  if (GameplayController::next) {
    OpenMenu("LevelSelection");
    GameplayController::next = false;
  } else {
    OpenMenu("MainMenu");
  }
  // The first menu is there at once and takes clicks from the first frame: fading it in from
  // nothing showed the bare sky for a frame and refused clicks for half a second on every
  // return to the menus. Switching between menus still fades.
  if (engine::CanvasGroup* first = CurrentMenuCG.get()) {
    // Full opacity has to be set before the call: fadeMenuIn then finds the group opaque, switches
    // its input on and returns false, leaving no fade for update.
    first->alpha = 1.f;
    canChange = fadeMenuIn(CurrentMenuCG, changeSpeed);
  }
  // Seeded before buildLevelList, which ends by reading "TotalLevels" for the button colours.
  // Existing values are left alone.
  if (!engine::PrefsStore::hasKey("TotalLevels")) engine::PrefsStore::setInt("TotalLevels", 1);
  if (!engine::PrefsStore::hasKey("SelectedLevel")) engine::PrefsStore::setInt("SelectedLevel", 0);
  buildLevelList();
  if (soundController) soundController->MenuMusicPlay();
}

void UIManager::update() {
  // The phone's back button arrives as the escape key.
  if (engine::Input::getKeyDown("escape")) Back();
  if (canChange) canChange = fadeMenuIn(CurrentMenuCG, changeSpeed);
}

void UIManager::OpenMenu(const std::string& Name) {
  if (soundController) soundController->ButtonClickPlay();
  // For an unknown name all groups end up hidden, but currentMenu keeps its old value, so Back
  // still works from the last menu that opened.
  if (chooseMenu(Menues, Name, CurrentMenuCG)) {
    currentMenu = Name;
    canChange = true;
  }
}

// MainMenu and ExitMenu lead to each other, so repeated presses alternate between them. A menu not
// named here ignores the key.
void UIManager::Back() {
  if (currentMenu == "Store") {
    // Back walks the store's submenus home first, then leaves the store.
    StoreUIManager* store = engine::findObjectOfType<StoreUIManager>();
    if (!store) return;
    if (store->currentSubmenu == "GunStore")
      OpenMenu("MainMenu");
    else
      store->OpenSubmenu("GunStore");
    return;
  }
  if (currentMenu == "ExitMenu" || currentMenu == "LevelSelection" || currentMenu == "Settings")
    OpenMenu("MainMenu");
  else if (currentMenu == "MainMenu")
    OpenMenu("ExitMenu");
}

// Does not touch "SelectedLevel", so the level stored last stays selected.
void UIManager::PlayGame() {
  engine::SceneManager::loadScene(kSceneNames[kSceneCutScene]);
}

void UIManager::quitApplication() {
  engine::Device::quit();
}

void UIManager::playButtonClick() {
  if (soundController) soundController->PlayButtonClickPlay();
}

// The panel is switched apart from the canvas groups, so currentMenu does not change.
void UIManager::settingsPanel_On() {
  if (settingsPanel) settingsPanel.setActive(true);
  playButtonClick();
}

void UIManager::settingsPanel_Off() {
  if (settingsPanel) settingsPanel.setActive(false);
  playButtonClick();
}

void UIManager::exitPanel_On() {
  if (exitPanel) exitPanel.setActive(true);
  playButtonClick();
}

void UIManager::exitPanel_Off() {
  if (exitPanel) exitPanel.setActive(false);
  playButtonClick();
}

void UIManager::OnButtonClick(const std::string& typeOfButton) {
  const std::string store = kStoreHost;
  if (typeOfButton == "MoreGames")
    engine::Device::openURL(store + "/store/apps/developer?id=Halvik");
  else if (typeOfButton == "Rateus")
    engine::Device::openURL(store +
                            "/store/apps/details?id=" + engine::Device::packageIdentifier());
  else if (typeOfButton == "Privacy")
    engine::Device::openURL(AdsConfig::privacyLink);
}

void UIManager::applyLockOverlays() {
  // A stored 3 gives 1 and hides the first overlay; 2 or less gives zero or a negative count, and
  // the loop does not run. Overlays are only ever hidden here, not shown again.
  unlockLevels = addSaturated(engine::PrefsStore::getInt("unLockLevels"), -2, "unLockLevels - 2");
  engine::log("lock btns" + engine::formatInt(unlockLevels));
  // After the last level the count passes the number of overlays.
  const int hidden = std::min(unlockLevels, static_cast<int>(lockButtons.size()));
  for (int i = 0; i < hidden; ++i)
    if (lockButtons[static_cast<std::size_t>(i)])
      lockButtons[static_cast<std::size_t>(i)].setActive(false);
}

void UIManager::buildLevelList() {
  LevelButtons.clear();
  if (LevelParent) {
    // The last child is not taken as a level button. With no children this is -1 and the loop is
    // skipped.
    const int buttons = LevelParent.childCount() - 1;
    // The position in LevelButtons serves as the level number, so an entry is pushed for each
    // child visited; UpdateLevelsUI skips those without a button or image.
    for (int i = 0; i < buttons; ++i)
      LevelButtons.push_back(LevelParent.child(i).getComponent<engine::Button>());
  }
  if (const Mission* m = missionZero()) {
    if (MissionTitleTxt) MissionTitleTxt->text = m->getName();
    if (MissionDescriptionTxt) MissionDescriptionTxt->text = m->getDescription();
  }
  UpdateLevelsUI();
}

// With 3 unlocked levels, buttons 0 to 2 turn white and the rest grey. Only the colour changes;
// the refusal of a locked level happens in SelectLevel.
void UIManager::UpdateLevelsUI() {
  const int total = unlockedLevels();
  for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
    engine::Button* b = LevelButtons[i].get();
    auto* img = b ? b->getComponent<engine::Image>() : nullptr;
    if (!img) continue;
    img->color = static_cast<int>(i) < total ? engine::Color{1.f, 1.f, 1.f, 1.f}
                                             : engine::Color{0.5f, 0.5f, 0.5f, 1.f};
  }
}

void UIManager::SelectLevel(int lvl) {
  // Set for locked levels too, since typeMyMessage shows the number and reward of whatever was
  // picked.
  currentLevel = lvl;
  // Levels count from 0, so with 3 unlocked, level 2 is accepted and level 3 gets the locked
  // message.
  if (lvl < unlockedLevels()) {
    engine::PrefsStore::setInt("SelectedLevel", lvl);
    const Level* level = levelOfMissionZero(lvl);
    levelDescription = level ? level->getObjective() : std::string();
    if (loadingPanel) loadingPanel.setActive(true);
    // The scene change has its own timer and does not wait for the typing to finish.
    invoke("LoadingPanel_On", 2.f);
    startRoutine(typeMyMessage(levelDescription, true));
  } else {
    levelDescription = kLockedMessage;
    startRoutine(typeMyMessage(levelDescription, false));
  }
}

void UIManager::LoadingPanel_On() {
  engine::SceneManager::loadScene(kSceneCutScene);
}

// Takes the text by value because the routine outlives the call and SelectLevel overwrites
// levelDescription on the next pick. Despite its name, isLocked is true for a playable level.
engine::Routine UIManager::typeMyMessage(std::string _message, bool isLocked) {
  if (DescriptionTxt) DescriptionTxt->text.clear();
  if (LevelTxt) LevelTxt->text.clear();
  if (RewardTxt) RewardTxt->text.clear();
  if (GameStartPanel && GameStartPanel.activeSelf()) GameStartPanel.setActive(false);
  for (std::size_t i = 0; i < _message.size();) {
    // Whole UTF-8 sequences are added, so the label never holds half a letter; the minimum keeps a
    // sequence cut off at the end inside the string.
    const std::size_t n =
        std::min(utf8Length(static_cast<unsigned char>(_message[i])), _message.size() - i);
    if (DescriptionTxt) DescriptionTxt->text += _message.substr(i, n);
    i += n;
    // A letter outside the basic plane is two 16-bit units of the text, so two waits.
    co_await engine::waitForSeconds(n == 4 ? 2.f * typingSpeed : typingSpeed);
  }
  if (LevelTxt) LevelTxt->text = "Level: " + engine::formatInt(currentLevel + 1);
  const Level* level = levelOfMissionZero(currentLevel);
  if (RewardTxt) RewardTxt->text = engine::formatInt(level ? level->getReward() : 0);
  // Shows the start panel for a playable level and keeps it hidden after the locked message.
  if (GameStartPanel) GameStartPanel.setActive(isLocked);
  // Must stay last: it ends all routines of this component, including another message still being
  // typed.
  stopAllRoutines();
}

void UIManager::rewardedVideo() {
  engine::log("LevelCompelte");
  const int raised = addSaturated(unlockedLevels(), 1, "TotalLevels");
  engine::PrefsStore::setInt("TotalLevels", raised);
  // Kept one above the raised total to suit the 2 subtracted in applyLockOverlays: going from 1 to
  // 2 levels stores 3, which hides one overlay.
  engine::PrefsStore::setInt("unLockLevels", addSaturated(raised, 1, "unLockLevels"));
  const Mission* m = missionZero();
  const int count = m ? static_cast<int>(m->Levels.size()) : 0;
  // With 10 levels all unlocked, raised is 11 and "TotalLevels" goes back to 10, while
  // "unLockLevels" stays at 12. Without a mission there is no count to cap by.
  if (m && raised >= count) engine::PrefsStore::setInt("TotalLevels", count);
  // Both refreshes read the preferences again, so they have to follow the writes above.
  applyLockOverlays();
  UpdateLevelsUI();
}

}  // namespace game
