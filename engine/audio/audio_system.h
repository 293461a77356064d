// The engine's sound: the clip library (the built-in clips are synthesised when the system is
// made), what every source plays (AudioMixerState) and where sounds go (an AudioBackend; by
// default a RecordingAudioBackend that keeps nothing, the window swaps in a real one). Every start
// and stop goes to the engine trace as kind `sound` {source, clip, mode: play|oneshot|stop} before
// it reaches the backend, whichever backend is in place. Sounds advance on unscaled real time, so
// they keep playing while the game is paused (time scale 0), and hold while the application is
// paused (Engine::setApplicationPaused).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer_state.h"
#include "engine/audio/clip_library.h"
#include "engine/core/system.h"

namespace engine {

class AudioSystem : public System {
 public:
  explicit AudioSystem(int sampleRate = kDefaultSampleRate);

  // The named clip, or null after logging once that it is missing.
  std::shared_ptr<const AudioClip> clip(std::string_view name) const;
  ClipLibrary& clips() { return clips_; }
  const ClipLibrary& clips() const { return clips_; }
  const AudioMixerState& mixer() const { return mixer_; }

  // Never null; replacing it does not replay what the old one was playing.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  // Global output level 0..1 on top of each source's volume; muting keeps the level. Sounds
  // still start, stop and reach the trace while muted.
  void setMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  void setMuted(bool muted);
  bool muted() const { return muted_; }

  // True while some source's main clip of that name plays (one-shots count only when asked).
  bool isClipPlaying(std::string_view clipName, bool includeOneShots = false) const;

  // ---- For AudioSource: `sourcePath` names the source in the trace and to the backend ----
  bool play(AudioSourceId source, std::string_view sourcePath,
            std::shared_ptr<const AudioClip> clip, bool loop, float volume);
  bool playOneShot(AudioSourceId source, std::string_view sourcePath,
                   std::shared_ptr<const AudioClip> clip, float volume);
  // Stops the main clip; nothing (no trace line) when none plays.
  void stop(AudioSourceId source, std::string_view sourcePath);
  // Stops the main clip as stop() does and silences the source's one-shots too.
  void removeSource(AudioSourceId source, std::string_view sourcePath);
  void setVolume(AudioSourceId source, std::string_view sourcePath, float volume);

  void endOfFrame() override;
  void applicationPause(bool paused) override;

 private:
  void traceSound(std::string_view sourcePath, std::string_view clipName, const char* mode);

  ClipLibrary clips_;
  AudioMixerState mixer_;
  std::unique_ptr<AudioBackend> backend_;
  float masterVolume_ = 1.f;
  bool muted_ = false;
  bool paused_ = false;
};

}  // namespace engine
