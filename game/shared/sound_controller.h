// Plays the game's music (one looping source) and interface sounds (one-shots on a second source).
// One controller lives for the whole run: the first one created survives scene loads and later
// copies remove themselves. Effects follow the sound switch, music and jingles the music switch.
#pragma once

#include <string>

#include "engine/audio/audio_clip_ref.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace game {

class SoundController : public engine::Component {
  COMMANDO_CLASS(SoundController)
 public:
  engine::AudioClipRef menuMusic;
  engine::AudioClipRef btnClickSound;
  engine::AudioClipRef ingameMusic;
  engine::AudioClipRef gameOverMusic;
  engine::AudioClipRef gameComplete;
  engine::AudioClipRef cashCountSound;
  engine::AudioClipRef checkPointSound;
  engine::AudioClipRef playButtonClick;
  engine::AudioClipRef rewardSound;
  engine::Ref<engine::AudioSource> audioLoop;
  engine::Ref<engine::AudioSource> audioPlayOneShoot;
  static engine::Ref<SoundController> instance_;

  void awake() override;

  void MenuMusicPlay();
  void InGamePlay();
  void StopMusicPlay();
  void ButtonClickPlay();
  void PlayButtonClickPlay();
  void RewardSoundPlay();
  void GameOverSound();
  void GameComplete();
  void CashCountSound();
  void CheckPointSound();
  void SetPlayerPrefValue(const std::string& instrument, int isEnable);

 private:
  void playLoop(const engine::AudioClipRef& clip);
  void oneShot(const engine::AudioClipRef& clip);
};

}  // namespace game
