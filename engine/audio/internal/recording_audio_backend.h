// An AudioBackend that keeps every start and stop in order, for tests, and hands each one to an
// optional callback as it happens. The engine's default one keeps nothing, so a long run stays
// flat; the trace has every start and stop.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

enum class AudioEventMode { Play, OneShot, Stop };

// "play", "oneshot" or "stop".
std::string_view audioEventModeName(AudioEventMode mode);

struct AudioEvent {
  std::string source;
  // For a stop: the clip last started with onPlay on that source (empty if none).
  std::string clip;
  AudioEventMode mode = AudioEventMode::Play;
  bool loop = false;   // play only
  float volume = 0.f;  // play: volume; oneshot: volume scale; stop: 0
};

class RecordingAudioBackend : public AudioBackend {
 public:
  using Callback = std::function<void(const AudioEvent&)>;

  explicit RecordingAudioBackend(Callback callback = {}, bool keepEntries = true)
      : callback_(std::move(callback)), keep_(keepEntries) {}
  void setCallback(Callback callback) { callback_ = std::move(callback); }

  void onPlay(std::string_view sourceName, const AudioClip& clip, bool loop, float volume) override;
  void onOneShot(std::string_view sourceName, const AudioClip& clip, float volumeScale) override;
  void onStop(std::string_view sourceName) override;

  const std::vector<AudioEvent>& entries() const { return entries_; }
  void clear() { entries_.clear(); }

 private:
  void record(AudioEvent event);

  Callback callback_;
  bool keep_ = true;
  std::vector<AudioEvent> entries_;
  std::map<std::string, std::string, std::less<>> mainClip_;  // source -> last onPlay clip
};

}  // namespace engine
