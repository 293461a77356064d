/*
 * Keeps the mixer's record of what plays, the trace and the backend in step. A start goes to the
 * mixer first, and only if it accepts the clip do the trace and then the backend hear of it. Stops
 * and volume changes first ask the mixer whether a main clip plays. The mixer's clock moves in
 * endOfFrame, while master level, mute and pause are stored here so that a later backend can be
 * given them.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/internal/builtin_clips.h"
#include "engine/audio/internal/recording_audio_backend.h"
#include "engine/core/engine.h"

namespace engine {

namespace {
// Nobody reads the default backend's entries; keeping them would grow for as long as a run lasts.
std::unique_ptr<AudioBackend> unheardBackend() {
  return std::make_unique<RecordingAudioBackend>(RecordingAudioBackend::Callback{}, false);
}
}  // namespace

AudioSystem::AudioSystem(int sampleRate)
    : clips_(builtinClips(sampleRate)), backend_(unheardBackend()) {}

std::shared_ptr<const AudioClip> AudioSystem::clip(std::string_view name) const {
  auto found = clips_.find(name);
  if (!found)
    logOnce("AudioClip:" + std::string(name), "no audio clip '" + std::string(name) + "'");
  return found;
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  // Null puts the default backend back, so backend_ can be called without a check.
  backend_ = backend ? std::move(backend) : unheardBackend();
  // A new backend has seen no earlier calls, so the current level and pause are sent to it; at
  // level 0.4 while muted it receives 0.
  backend_->onMasterVolume(muted_ ? 0.f : masterVolume_);
  if (paused_) backend_->onPause(true);
}

void AudioSystem::setMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.f, 1.f);
  // A level set while muted is stored but sent as 0, and setMuted(false) sends it later.
  backend_->onMasterVolume(muted_ ? 0.f : masterVolume_);
}

void AudioSystem::setMuted(bool muted) {
  muted_ = muted;
  backend_->onMasterVolume(muted_ ? 0.f : masterVolume_);
}

bool AudioSystem::isClipPlaying(std::string_view clipName, bool includeOneShots) const {
  return mixer_.isClipPlaying(clipName, includeOneShots);
}

void AudioSystem::traceSound(std::string_view sourcePath, std::string_view clipName,
                             const char* mode) {
  if (Engine* e = Engine::currentOrNull(); e && e->trace().observed()) {
    e->trace().emit("sound", {TraceField("source", sourcePath), TraceField("clip", clipName),
                              TraceField("mode", mode)});
  }
}

bool AudioSystem::play(AudioSourceId source, std::string_view sourcePath,
                       std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
  if (!clip) return false;
  const AudioClip& c = *clip;
  // The pointer is copied, not moved: c refers to the same clip and is still needed for the log,
  // the trace and the backend.
  if (!mixer_.play(source, clip, loop, volume)) {
    logOnce("AudioClip empty:" + c.name, "audio clip '" + c.name + "' has no samples");
    return false;
  }
  traceSound(sourcePath, c.name, "play");
  backend_->onPlay(sourcePath, c, loop, volume);
  return true;
}

bool AudioSystem::playOneShot(AudioSourceId source, std::string_view sourcePath,
                              std::shared_ptr<const AudioClip> clip, float volume) {
  if (!clip) return false;
  const AudioClip& c = *clip;
  if (!mixer_.playOneShot(source, clip, volume)) {
    logOnce("AudioClip empty:" + c.name, "audio clip '" + c.name + "' has no samples");
    return false;
  }
  traceSound(sourcePath, c.name, "oneshot");
  backend_->onOneShot(sourcePath, c, volume);
  return true;
}

void AudioSystem::stop(AudioSourceId source, std::string_view sourcePath) {
  if (!mixer_.isPlaying(source)) return;
  // Read the name before mixer_.stop, because the view holds only until the main clip changes or
  // ends.
  traceSound(sourcePath, mixer_.mainClipName(source), "stop");
  mixer_.stop(source);
  backend_->onStop(sourcePath);
}

void AudioSystem::removeSource(AudioSourceId source, std::string_view sourcePath) {
  // Must come first: once the mixer has dropped the source, stop() would find nothing playing and
  // send no stop.
  stop(source, sourcePath);
  mixer_.removeSource(source);
}

void AudioSystem::setVolume(AudioSourceId source, std::string_view sourcePath, float volume) {
  if (!mixer_.isPlaying(source)) return;
  mixer_.setVolume(source, volume);
  backend_->onVolume(sourcePath, volume);
}

void AudioSystem::applicationPause(bool paused) {
  paused_ = paused;
  backend_->onPause(paused);
}

void AudioSystem::endOfFrame() {
  Engine* e = Engine::currentOrNull();
  // A clip that runs out here ends without a trace line or an onStop call.
  if (e) mixer_.advance(e->time().unscaledDeltaTime);
}

}  // namespace engine
