// Real sound output: an AudioBackend that mixes what the engine plays into an SDL audio device
// (stereo float at the device's own rate, 44,100 or 48,000 Hz; clips are resampled to it). If the
// device cannot be opened it logs once and stays silent; the engine's own bookkeeping and trace are
// unaffected either way.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "render/voice_mixer.h"

namespace render {

class SdlAudioBackend : public engine::AudioBackend {
 public:
  // `outputRate` 0 asks for the default device's own rate (48,000 Hz when it tells none).
  explicit SdlAudioBackend(int outputRate = 0);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool isOpen() const { return device_ != 0; }
  // Frames a second the device plays (0 while closed).
  int outputRate() const { return device_ ? rate_ : 0; }

  void onPlay(std::string_view sourceName, const engine::AudioClip& clip, bool loop,
              float volume) override;
  void onOneShot(std::string_view sourceName, const engine::AudioClip& clip,
                 float volumeScale) override;
  void onStop(std::string_view sourceName) override;
  void onVolume(std::string_view sourceName, float volume) override;
  void onMasterVolume(float volume) override;
  void onPause(bool paused) override;
  // Stereo frames handed to the device so far; a sound started now is heard from about here.
  std::uint64_t framesMixed() const { return framesMixed_.load(); }
  // Where each named source sits for the listener, updated by the window every frame.
  void setPlacements(std::unordered_map<std::string, SourcePlacement> placements);

 private:
  static void callback(void* self, unsigned char* stream, int bytes);
  // The clip's samples, copied once per clip name (clip references do not outlive the call).
  SampleData samplesOf(const engine::AudioClip& clip);

  unsigned device_ = 0;
  int rate_ = 0;
  std::mutex mutex_;
  VoiceMixer mixer_;
  std::map<std::string, SampleData, std::less<>> cache_;
  std::atomic<std::uint64_t> framesMixed_{0};
};

}  // namespace render
