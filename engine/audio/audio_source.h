// A sound emitter on a scene object: one main clip (play/stop, optionally looping) plus any number
// of overlapping one-shots, all through the engine's AudioSystem. Like a typical engine, a
// disabled or deactivated source is silent: disabling stops everything it plays, and with
// playOnAwake it starts its clip each time it is enabled. Destroying it stops its sounds too.
#pragma once

#include <string>

#include "engine/audio/audio_clip_ref.h"
#include "engine/audio/audio_mixer_state.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
  COMMANDO_CLASS(AudioSource)
 public:
  // Read when play() starts: changing them does not touch a sound already playing.
  AudioClipRef clip;
  bool loop = false;
  bool playOnAwake = true;
  // 0: heard alike wherever the listener is (music, the interface); 1: placed in the world, so
  // it fades with distance from minDistance to maxDistance (units) and pans to its side.
  float spatialBlend = 0.f;
  float minDistance = 2.f;
  float maxDistance = 60.f;

  // 0..1 (clamped), applies at once to the playing main clip; one-shots keep their start level.
  float volume() const { return volume_; }
  void setVolume(float volume);
  bool mute() const { return mute_; }
  void setMute(bool mute);

  // Starts `clip` from its beginning, replacing the main clip. Does nothing (logged once) while
  // disabled, without an AudioSystem or for an unknown clip.
  void play();
  // Stops the main clip; one-shots play out.
  void stop();
  // An extra sound at volume() * volumeScale that neither stops nor is stopped by the main clip.
  void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1.f);
  // True while the main clip plays: until stopped when looping, else until its length elapses
  // (on unscaled time, so also during a pause).
  bool isPlaying() const;

  // The source's id in the AudioSystem's mixer.
  AudioSourceId sourceId() const;

  void onEnable() override;
  void onDisable() override;

 private:
  AudioSystem* audio(const char* use) const;
  float effectiveVolume() const { return mute_ ? 0.f : volume_; }

  float volume_ = 1.f;
  bool mute_ = false;
  // The path the main clip was started under, so its stop reaches the backend under the same
  // name even after a rename or while the object is being destroyed.
  std::string playingPath_;
};

}  // namespace engine
