/*
 * Each play method asks Constant for its switch at the moment of the call, then passes one clip to
 * playLoop or oneShot, which do nothing when their source isn't assigned. A changed switch
 * therefore affects later calls and leaves a tune already looping alone until StopMusicPlay runs.
 * Other code can reach the controller through instance_, which stays empty until the first awake
 * has run.
 */
#include "game/shared/sound_controller.h"

#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"
#include "game/shared/constant.h"

namespace game {

engine::Ref<SoundController> SoundController::instance_;

const engine::ClassInfo& SoundController::staticClassInfo() {
  static const auto info =
      engine::describeClass<SoundController, engine::Component>("SoundController", [](auto& c) {
        c.field("menuMusic", &SoundController::menuMusic);
        c.field("btnClickSound", &SoundController::btnClickSound);
        c.field("ingameMusic", &SoundController::ingameMusic);
        c.field("gameOverMusic", &SoundController::gameOverMusic);
        c.field("gameComplete", &SoundController::gameComplete);
        c.field("cashCountSound", &SoundController::cashCountSound);
        c.field("checkPointSound", &SoundController::checkPointSound);
        c.field("playButtonClick", &SoundController::playButtonClick);
        c.field("rewardSound", &SoundController::rewardSound);
        c.field("audioLoop", &SoundController::audioLoop);
        c.field("audioPlayOneShoot", &SoundController::audioPlayOneShoot);
        c.getter("instance_", [](const SoundController&) { return instance_; });
        c.op("MenuMusicPlay", &SoundController::MenuMusicPlay);
        c.op("InGamePlay", &SoundController::InGamePlay);
        c.op("StopMusicPlay", &SoundController::StopMusicPlay);
        c.op("ButtonClickPlay", &SoundController::ButtonClickPlay);
        c.op("PlayButtonClickPlay", &SoundController::PlayButtonClickPlay);
        c.op("RewardSoundPlay", &SoundController::RewardSoundPlay);
        c.op("GameOverSound", &SoundController::GameOverSound);
        c.op("GameComplete", &SoundController::GameComplete);
        c.op("CashCountSound", &SoundController::CashCountSound);
        c.op("CheckPointSound", &SoundController::CheckPointSound);
      });
  return info;
}

void SoundController::awake() {
  if (!instance_) {
    engine::dontDestroyOnLoad(gameObject());
    instance_ = this;
  } else if (instance_.get() != this) {
    // The whole object goes, with whatever else sits on it, not just this component.
    engine::destroy(gameObject());
  }
}

void SoundController::playLoop(const engine::AudioClipRef& clip) {
  if (!audioLoop) return;
  // The tune already playing runs on (from the loading screen into the menu), not from its start.
  if (audioLoop->clip == clip && audioLoop->isPlaying()) return;
  // A clip that matches but has stopped also gets here and is started again. The clip is set first
  // because play starts whichever one the source holds.
  audioLoop->clip = clip;
  audioLoop->play();
}

void SoundController::oneShot(const engine::AudioClipRef& clip) {
  if (audioPlayOneShoot) audioPlayOneShoot->playOneShot(clip, 1.f);
}

void SoundController::MenuMusicPlay() {
  if (Constant::IsMusicOn()) playLoop(menuMusic);
}

void SoundController::InGamePlay() {
  // Stopping first does two things: the menu tune ends even when music is off, and playLoop finds
  // nothing playing, so the in-game tune restarts even if it was the one running.
  StopMusicPlay();
  if (Constant::IsMusicOn()) playLoop(ingameMusic);
}

void SoundController::StopMusicPlay() {
  if (audioLoop) audioLoop->stop();
}

void SoundController::ButtonClickPlay() {
  if (Constant::IsSoundOn()) oneShot(btnClickSound);
}

void SoundController::PlayButtonClickPlay() {
  if (Constant::IsSoundOn()) oneShot(playButtonClick);
}

void SoundController::RewardSoundPlay() {
  if (Constant::IsSoundOn()) oneShot(rewardSound);
}

// The jingles and counters follow the music switch, not the sound switch.
void SoundController::GameOverSound() {
  if (Constant::IsMusicOn()) oneShot(gameOverMusic);
}

void SoundController::GameComplete() {
  if (Constant::IsMusicOn()) oneShot(gameComplete);
}

void SoundController::CashCountSound() {
  if (Constant::IsMusicOn()) oneShot(cashCountSound);
}

void SoundController::CheckPointSound() {
  if (Constant::IsMusicOn()) oneShot(checkPointSound);
}

// The value is stored as given, and for the two switches the stored sense is inverted: 0 turns one
// on, 1 turns it off. A tune already playing isn't stopped here.
void SoundController::SetPlayerPrefValue(const std::string& instrument, int isEnable) {
  engine::PrefsStore::setInt(instrument, isEnable);
}

}  // namespace game
