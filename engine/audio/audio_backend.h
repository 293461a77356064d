// Where started and stopped sounds go: the window's mixer, a recorder for traces and tests, or
// nothing. Calls arrive on the engine thread; clip references are valid only during the call.
#pragma once

#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts the source's main clip from its beginning, replacing what it played.
  virtual void onPlay(std::string_view sourceName, const AudioClip& clip, bool loop,
                      float volume) = 0;
  // An extra overlapping sound on the source; it does not touch the main clip.
  virtual void onOneShot(std::string_view sourceName, const AudioClip& clip, float volumeScale) = 0;
  // Stops the source's main clip; one-shots play out.
  virtual void onStop(std::string_view sourceName) = 0;
  // The volume of the source's main clip changed while it plays.
  virtual void onVolume(std::string_view /*sourceName*/, float /*volume*/) {}
  // The overall output level (0 when muted) applied on top of every source.
  virtual void onMasterVolume(float /*volume*/) {}
  // The application paused (every sound holds where it is) or resumed.
  virtual void onPause(bool /*paused*/) {}
};

}  // namespace engine
