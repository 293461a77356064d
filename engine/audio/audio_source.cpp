/*
 * Turns a component's settings into calls on the AudioSystem, which holds the actual playback
 * state. Starting a sound passes through audio(), which refuses when there is no system or the
 * source is disabled; stopping and volume changes go to the system directly and so work in either
 * state. The main clip is addressed by sourceId() together with playingPath_, which play() sets
 * and later calls reuse.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {

const ClassInfo& AudioSource::staticClassInfo() {
  static const ClassInfo info = describeClass<AudioSource, Component>("AudioSource", [](auto& c) {
    c.field("clip", &AudioSource::clip);
    c.field("loop", &AudioSource::loop);
    c.field("playOnAwake", &AudioSource::playOnAwake);
    c.field("spatialBlend", &AudioSource::spatialBlend);
    c.getter("volume", [](const AudioSource& s) { return s.volume(); });
    c.getter("mute", [](const AudioSource& s) { return s.mute(); });
    c.getter("isPlaying", [](const AudioSource& s) { return s.isPlaying(); });
    c.op("Play", &AudioSource::play);
    c.op("Stop", &AudioSource::stop);
    // The text argument becomes a clip reference, and volumeScale keeps its default of 1.
    c.opFn("PlayOneShot", ArgKind::Text, [](AudioSource& s, const Arg& a) {
      s.playOneShot(AudioClipRef(std::get<std::string>(a)));
    });
  });
  return info;
}

// The index fills the upper 32 bits and the generation the lower ones: index 3 with generation 7
// gives 0x300000007. The cast comes before the shift so that it is done in 64 bits.
AudioSourceId AudioSource::sourceId() const {
  // Component generations are unique in the process, so the handle is a unique id.
  return (static_cast<AudioSourceId>(handleId().index) << 32) | handleId().gen;
}

AudioSystem* AudioSource::audio(const char* use) const {
  AudioSystem* s = Engine::current().system<AudioSystem>();
  if (!s) {
    logOnce("AudioSource:no system", std::string("AudioSource.") + use + ": no AudioSystem");
    return nullptr;
  }
  if (!isActiveAndEnabled()) {
    logOnce("AudioSource:disabled:" + std::string(use),
            std::string("AudioSource.") + use + " on a disabled source '" +
                objectPathOrNull(gameObject()) + "' is ignored");
    return nullptr;
  }
  return s;
}

// The clamped level is kept even when nothing plays, for the next start. While muted the system is
// sent 0, and the stored level returns on unmuting.
void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (auto* s = Engine::current().system<AudioSystem>())
    s->setVolume(sourceId(), playingPath_, effectiveVolume());
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  if (auto* s = Engine::current().system<AudioSystem>())
    s->setVolume(sourceId(), playingPath_, effectiveVolume());
}

void AudioSource::play() {
  AudioSystem* s = audio("Play");
  if (!s) return;
  if (!clip.valid()) {
    logOnce("AudioSource:no clip:" + objectPathOrNull(gameObject()),
            "AudioSource.Play on '" + objectPathOrNull(gameObject()) + "' without a clip");
    return;
  }
  auto found = s->clip(clip.name);
  // Looked up before the old clip is stopped, so an unknown name leaves the current sound playing.
  if (!found) return;
  // The old main clip ends under the name it started with.
  if (s->mixer().isPlaying(sourceId())) s->stop(sourceId(), playingPath_);
  playingPath_ = gameObject().path();
  s->play(sourceId(), playingPath_, std::move(found), loop, effectiveVolume());
}

void AudioSource::stop() {
  if (auto* s = Engine::current().system<AudioSystem>()) s->stop(sourceId(), playingPath_);
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
  AudioSystem* s = audio("PlayOneShot");
  if (!s || !oneShot.valid()) return;
  auto found = s->clip(oneShot.name);
  if (!found) return;
  // With volume 0.5 and a scale of 0.8 the sound starts at 0.4. A negative scale counts as 0, but
  // scales above 1 are not capped.
  s->playOneShot(sourceId(), gameObject().path(), std::move(found),
                 effectiveVolume() * std::max(volumeScale, 0.f));
}

bool AudioSource::isPlaying() const {
  const AudioSystem* s = Engine::current().system<AudioSystem>();
  return s && s->mixer().isPlaying(sourceId());
}

void AudioSource::onEnable() {
  // The clip check keeps a source without a clip from logging play()'s message each time it starts
  // up.
  if (playOnAwake && clip.valid()) play();
}

void AudioSource::onDisable() {
  // Also runs when the object is destroyed, before it is freed.
  if (auto* s = Engine::current().system<AudioSystem>()) s->removeSource(sourceId(), playingPath_);
}

}  // namespace engine
