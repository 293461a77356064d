#include "render/sdl_audio_backend.h"

#include <cstdio>

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/core/trace.h"

namespace render {

namespace {

constexpr int kFallbackRate = 48000;

// The default device's own rate where SDL can tell it and it is one of the usual two.
int deviceRate() {
  SDL_AudioSpec device{};
  if (SDL_GetDefaultAudioInfo(nullptr, &device, 0) == 0 &&
      (device.freq == 44100 || device.freq == 48000))
    return device.freq;
  return kFallbackRate;
}

}  // namespace

SdlAudioBackend::SdlAudioBackend(int outputRate)
    : mixer_(outputRate > 0 ? outputRate : kFallbackRate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // The machine's sound output is no part of the game: the terminal hears of it, the trace
    // (which a headless replay of this session must match) does not.
    std::fprintf(stderr, "commando: no audio, playing silently: %s\n", SDL_GetError());
    return;
  }
  SDL_AudioSpec want{}, got{};
  want.freq = outputRate > 0 ? outputRate : deviceRate();
  want.format = AUDIO_F32SYS;
  want.channels = VoiceMixer::kChannels;
  want.samples = 1024;  // about 21 ms at 48,000 Hz
  want.callback = &SdlAudioBackend::callback;
  want.userdata = this;
  // The device may still pick its own rate; the mixer follows what it got.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    std::fprintf(stderr, "commando: no audio device, playing silently: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate_ = got.freq;
  mixer_ = VoiceMixer(rate_);
  SDL_PauseAudioDevice(device_, 0);
}

// A failed open has already released the subsystem, so only an open device does so here. Closing
// comes first because it ends the callbacks, which use mutex_ and mixer_.
SdlAudioBackend::~SdlAudioBackend() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::onPause(bool paused) {
  // A paused device stops calling back, so every voice holds its place until it resumes.
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioBackend::callback(void* self, unsigned char* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  std::lock_guard lock(backend->mutex_);
  // SDL gives the buffer size in bytes: with two float channels a frame takes 8, so 4096 bytes are
  // 512 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * VoiceMixer::kChannels);
  backend->mixer_.mix(reinterpret_cast<float*>(stream), frames);
  backend->framesMixed_ += static_cast<std::uint64_t>(frames);
}

SampleData SdlAudioBackend::samplesOf(const engine::AudioClip& clip) {
  auto it = cache_.find(clip.name);
  // A different length under a known name replaces the cached copy.
  if (it != cache_.end() && it->second->size() == clip.samples.size()) return it->second;
  auto copy = std::make_shared<const std::vector<float>>(clip.samples);
  cache_[clip.name] = copy;
  return copy;
}

void SdlAudioBackend::onPlay(std::string_view sourceName, const engine::AudioClip& clip, bool loop,
                             float volume) {
  if (!device_) return;
  SampleData data = samplesOf(clip);
  std::lock_guard lock(mutex_);
  mixer_.play(sourceName, std::move(data), clip.sampleRate, loop, volume);
}

void SdlAudioBackend::onOneShot(std::string_view sourceName, const engine::AudioClip& clip,
                                float volumeScale) {
  if (!device_) return;
  SampleData data = samplesOf(clip);
  std::lock_guard lock(mutex_);
  mixer_.oneShot(sourceName, std::move(data), clip.sampleRate, volumeScale);
}

void SdlAudioBackend::onStop(std::string_view sourceName) {
  std::lock_guard lock(mutex_);
  mixer_.stop(sourceName);
}

void SdlAudioBackend::onVolume(std::string_view sourceName, float volume) {
  std::lock_guard lock(mutex_);
  mixer_.setVolume(sourceName, volume);
}

void SdlAudioBackend::setPlacements(std::unordered_map<std::string, SourcePlacement> placements) {
  std::lock_guard lock(mutex_);
  mixer_.setPlacements(std::move(placements));
}

void SdlAudioBackend::onMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  mixer_.setMasterVolume(volume);
}

}  // namespace render
