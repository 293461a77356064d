/*
 * Keeps the sound and music switches in the preferences and redraws their pictures from there,
 * holding no copy of its own. awake finds the sound controller and start draws the first state.
 * Each switch handler stores the new value before it calls UI_Update, since the pictures are
 * chosen by reading the switches back.
 */
#include "game/menus/settings_pop_up.h"

#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"
#include "game/shared/constant.h"

namespace game {

const engine::ClassInfo& SettingsPopUp::staticClassInfo() {
  static const auto info =
      engine::describeClass<SettingsPopUp, engine::Component>("SettingsPopUp", [](auto& c) {
        c.field("btnImgList", &SettingsPopUp::btnImgList);
        c.field("soundImg", &SettingsPopUp::soundImg);
        c.field("musicImg", &SettingsPopUp::musicImg);
        c.field("soundController", &SettingsPopUp::soundController);
        c.op("UI_Update", &SettingsPopUp::UI_Update);
        c.op("SoundBtnClick", &SettingsPopUp::SoundBtnClick);
        c.op("MusicBtnClick", &SettingsPopUp::MusicBtnClick);
        c.op("CloseBtnClick", &SettingsPopUp::CloseBtnClick);
      });
  return info;
}

void SettingsPopUp::awake() {
  // May find nothing, so each later use tests the handle first.
  soundController = engine::findObjectOfType<SoundController>();
}

void SettingsPopUp::start() {
  UI_Update();
}

void SettingsPopUp::UI_Update() {
  // Sound uses entries 0 and 1 of the list, music 2 and 3, with the "on" picture first in each
  // pair. The order of btnImgList in the scene data must match.
  if (soundImg) soundImg->overridePicture = btnImgList[Constant::IsSoundOn() ? 0 : 1];
  if (musicImg) musicImg->overridePicture = btnImgList[Constant::IsMusicOn() ? 2 : 3];
}

void SettingsPopUp::SoundBtnClick() {
  // Logs the state before the click takes effect.
  engine::log(std::string("sound == ") + (Constant::IsSoundOn() ? "True" : "False"));
  engine::PrefsStore::setInt("IsSoundOn", Constant::IsSoundOn() ? 1 : 0);
  // Heard only when sound has just been switched on.
  if (soundController) soundController->ButtonClickPlay();
  UI_Update();
}

void SettingsPopUp::MusicBtnClick() {
  // Played before the switch changes, unlike the sound button, where the click follows the stored
  // change.
  if (soundController) soundController->ButtonClickPlay();
  if (Constant::IsMusicOn()) {
    // The stored number is inverted: the branch that turns music off writes 1, and the one that
    // turns it on writes 0.
    engine::PrefsStore::setInt("IsMusicOn", 1);
    if (soundController) soundController->StopMusicPlay();
  } else {
    engine::PrefsStore::setInt("IsMusicOn", 0);
    if (soundController) soundController->MenuMusicPlay();
  }
  UI_Update();
}

void SettingsPopUp::CloseBtnClick() {
  if (soundController) soundController->ButtonClickPlay();
  // Hides the object without destroying it, so the pop-up can be activated again.
  gameObject().setActive(false);
}

}  // namespace game
