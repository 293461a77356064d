/*
 * Creates the SoundController with two child audio sources and gives it the names of its clips.
 * Neither source plays on awake, so playback waits for a call.
 */
#include "game/scenes/sound_controller_builder.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game/shared/sound_controller.h"

namespace game {

using engine::GameObject;

void buildSoundController() {
  GameObject o = engine::createObject("SoundController");
  auto* sc = o.addComponent<SoundController>();
  GameObject music = engine::createObject("Music", o);
  auto* loop = music.addComponent<engine::AudioSource>();
  loop->loop = true;
  loop->playOnAwake = false;
  // Music sits under the fight: the shots and the voices must carry over it.
  loop->setVolume(0.55f);
  GameObject effects = engine::createObject("Effects", o);
  auto* shots = effects.addComponent<engine::AudioSource>();
  shots->playOnAwake = false;
  // Two sources keep the music's looping and its 0.55 volume away from the effects, which share
  // the second one.
  sc->audioLoop = loop;
  sc->audioPlayOneShoot = shots;
  sc->menuMusic = "music_menu";
  sc->btnClickSound = "click";
  sc->ingameMusic = "music_ingame";
  sc->gameOverMusic = "gameover";
  sc->gameComplete = "complete";
  sc->cashCountSound = "cash";
  sc->checkPointSound = "checkpoint";
  sc->playButtonClick = "click";
  sc->rewardSound = "reward";
}

}  // namespace game
