/*
 * Tracks what sounds on each source purely by adding up elapsed seconds and comparing them with
 * clip lengths. Voices enter through play() and playOneShot(), which admit only clips with a
 * positive length; advance() ages them and drops those that have run out. The queries read the
 * same map without adding entries, so asking about an unknown source leaves no trace. Wherever
 * hasMain is true, main.clip is non-null, and the code relies on that when it dereferences the
 * clip.
 */
#include "engine/audio/audio_mixer_state.h"

#include <cmath>

namespace engine {

namespace {
// The rest of the class dereferences stored clips unchecked and playbackTime() divides by their
// length, so null and zero-length clips must be turned away here.
bool playable(const std::shared_ptr<const AudioClip>& clip) {
  return clip && clip->lengthSeconds() > 0.f;
}

bool ended(double elapsed, const AudioClip& clip) {
  return elapsed >= clip.lengthSeconds();
}
}  // namespace

bool AudioMixerState::play(AudioSourceId source, std::shared_ptr<const AudioClip> clip, bool loop,
                           float volume) {
  if (!playable(clip)) return false;
  Source& s = sources_[source];
  s.hasMain = true;
  s.loop = loop;
  // Assigning a whole new voice resets elapsed to 0, so playing the same clip again restarts it.
  // The source's one-shots are left as they are.
  s.main = {std::move(clip), volume, 0.0};
  return true;
}

bool AudioMixerState::playOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip,
                                  float volumeScale) {
  if (!playable(clip)) return false;
  sources_[source].oneShots.push_back({std::move(clip), volumeScale, 0.0});
  return true;
}

void AudioMixerState::stop(AudioSourceId source) {
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  it->second.hasMain = false;
  it->second.main = {};
  // An entry with one-shots left must stay, or they would be cut off instead of playing out.
  if (it->second.oneShots.empty()) sources_.erase(it);
}

void AudioMixerState::removeSource(AudioSourceId source) {
  sources_.erase(source);
}

void AudioMixerState::advance(double dt) {
  // Written as a negation so that NaN is refused along with zero and negative steps; a NaN elapsed
  // would never compare as ended.
  if (!(dt > 0.0)) return;
  for (auto it = sources_.begin(); it != sources_.end();) {
    Source& s = it->second;
    if (s.hasMain) {
      s.main.elapsed += dt;
      if (!s.loop && ended(s.main.elapsed, *s.main.clip)) {
        s.hasMain = false;
        s.main = {};
      }
    }
    // The predicate both ages and tests a voice, which works because erase_if calls it once per
    // element. A 0.5 s one-shot at 0.4 s goes to 0.6 s on a step of 0.2 and is dropped.
    std::erase_if(s.oneShots, [dt](Voice& v) {
      v.elapsed += dt;
      return ended(v.elapsed, *v.clip);
    });
    // Forget idle sources so the map only holds what is audible.
    it = (!s.hasMain && s.oneShots.empty()) ? sources_.erase(it) : std::next(it);
  }
}

const AudioMixerState::Source* AudioMixerState::find(AudioSourceId source) const {
  auto it = sources_.find(source);
  return it != sources_.end() ? &it->second : nullptr;
}

const AudioMixerState::Voice* AudioMixerState::mainVoice(AudioSourceId source) const {
  const Source* s = find(source);
  return s && s->hasMain ? &s->main : nullptr;
}

bool AudioMixerState::isPlaying(AudioSourceId source) const {
  return mainVoice(source);
}

std::string_view AudioMixerState::mainClipName(AudioSourceId source) const {
  const Voice* v = mainVoice(source);
  return v ? std::string_view(v->clip->name) : std::string_view();
}

double AudioMixerState::playbackTime(AudioSourceId source) const {
  const Voice* v = mainVoice(source);
  if (!v) return 0.0;
  // advance() never wraps a looping voice, so the wrap happens on reading: 5 s into a looping 2 s
  // clip gives 1. The second lookup cannot be null, since mainVoice() has just found the source.
  return find(source)->loop ? std::fmod(v->elapsed, v->clip->lengthSeconds()) : v->elapsed;
}

bool AudioMixerState::isLooping(AudioSourceId source) const {
  const Source* s = find(source);
  return s && s->hasMain && s->loop;
}

float AudioMixerState::volume(AudioSourceId source) const {
  const Voice* v = mainVoice(source);
  return v ? v->volume : 0.f;
}

void AudioMixerState::setVolume(AudioSourceId source, float volume) {
  auto it = sources_.find(source);
  if (it != sources_.end() && it->second.hasMain) it->second.main.volume = volume;
}

int AudioMixerState::oneShotCount(AudioSourceId source) const {
  const Source* s = find(source);
  return s ? static_cast<int>(s->oneShots.size()) : 0;
}

bool AudioMixerState::isClipPlaying(std::string_view clipName, bool includeOneShots) const {
  for (const auto& [id, s] : sources_) {
    if (s.hasMain && s.main.clip->name == clipName) return true;
    if (includeOneShots)
      for (const Voice& v : s.oneShots)
        if (v.clip->name == clipName) return true;
  }
  return false;
}

int AudioMixerState::activeVoiceCount() const {
  int n = 0;
  for (const auto& [id, s] : sources_)
    n += (s.hasMain ? 1 : 0) + static_cast<int>(s.oneShots.size());
  return n;
}

}  // namespace engine
