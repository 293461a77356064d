/*
 * Turns each backend call into an AudioEvent and passes it to record, which informs the callback
 * and, if asked to keep entries, appends it to the list.
 */
#include "engine/audio/internal/recording_audio_backend.h"

namespace engine {

std::string_view audioEventModeName(AudioEventMode mode) {
  switch (mode) {
    case AudioEventMode::Play:
      return "play";
    case AudioEventMode::OneShot:
      return "oneshot";
    case AudioEventMode::Stop:
      return "stop";
  }
  return "";
}

void RecordingAudioBackend::onPlay(std::string_view sourceName, const AudioClip& clip, bool loop,
                                   float volume) {
  // onStop receives only the source's name, so the clip is remembered here for the stop event. A
  // stop leaves the entry in place, and the next onPlay overwrites it.
  mainClip_.insert_or_assign(std::string(sourceName), clip.name);
  record({std::string(sourceName), clip.name, AudioEventMode::Play, loop, volume});
}

void RecordingAudioBackend::onOneShot(std::string_view sourceName, const AudioClip& clip,
                                      float volumeScale) {
  record({std::string(sourceName), clip.name, AudioEventMode::OneShot, false, volumeScale});
}

void RecordingAudioBackend::onStop(std::string_view sourceName) {
  auto it = mainClip_.find(sourceName);
  std::string clip = it != mainClip_.end() ? it->second : std::string();
  record({std::string(sourceName), std::move(clip), AudioEventMode::Stop, false, 0.f});
}

void RecordingAudioBackend::record(AudioEvent event) {
  // The callback runs before the event is moved into the list, which would leave it emptied.
  if (callback_) callback_(event);
  if (keep_) entries_.push_back(std::move(event));
}

}  // namespace engine
