// What each sound source is playing, on the engine's clock (no audio output here). A source has at
// most one main clip (play/stop) plus any number of overlapping one-shots that neither stop the
// main clip nor are stopped by stop(). Clips are held by shared pointer while they play.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

using AudioSourceId = std::uint64_t;

class AudioMixerState {
 public:
  // Starts the clip from its beginning as the source's main clip, replacing the previous one.
  // A null or empty clip changes nothing and returns false.
  bool play(AudioSourceId source, std::shared_ptr<const AudioClip> clip, bool loop,
            float volume = 1.f);
  // Adds an overlapping one-shot, which ends by itself after the clip's length. Null or empty:
  // false.
  bool playOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip,
                   float volumeScale = 1.f);
  // Stops the main clip only.
  void stop(AudioSourceId source);
  // Stops everything on the source, e.g. when its object goes away.
  void removeSource(AudioSourceId source);

  // Advances every voice by dt seconds, dropping the ones that have ended.
  void advance(double dt);

  // The main clip plays until stopped when looping, otherwise until its length has elapsed.
  bool isPlaying(AudioSourceId source) const;
  // Main clip's name, empty when none plays. Valid until the main clip changes or ends.
  std::string_view mainClipName(AudioSourceId source) const;
  // Seconds into the main clip (wrapped when looping); 0 when none plays.
  double playbackTime(AudioSourceId source) const;
  bool isLooping(AudioSourceId source) const;
  float volume(AudioSourceId source) const;
  void setVolume(AudioSourceId source, float volume);
  int oneShotCount(AudioSourceId source) const;
  // Whether any source's main clip (or, when asked, a one-shot) of that name plays.
  bool isClipPlaying(std::string_view clipName, bool includeOneShots = false) const;
  // Main clips and one-shots over all sources.
  int activeVoiceCount() const;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.f;
    double elapsed = 0.0;
  };
  struct Source {
    bool hasMain = false;
    bool loop = false;
    Voice main;
    std::vector<Voice> oneShots;
  };

  const Source* find(AudioSourceId source) const;
  const Voice* mainVoice(AudioSourceId source) const;

  std::unordered_map<AudioSourceId, Source> sources_;
};

}  // namespace engine
