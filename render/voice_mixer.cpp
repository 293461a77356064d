#include "render/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace render {

VoiceMixer::Voice VoiceMixer::makeVoice(SampleData samples, int sampleRate, bool loop,
                                        float volume) const {
  Voice v;
  v.samples = std::move(samples);
  v.step = outputRate_ > 0 && sampleRate > 0 ? static_cast<double>(sampleRate) / outputRate_ : 1.0;
  v.volume = volume;
  v.loop = loop;
  return v;
}

void VoiceMixer::play(std::string_view source, SampleData samples, int sampleRate, bool loop,
                      float volume) {
  if (!samples || samples->empty()) return;
  Source& s = sources_[std::string(source)];
  s.main = makeVoice(std::move(samples), sampleRate, loop, volume);
  s.hasMain = true;
}

void VoiceMixer::oneShot(std::string_view source, SampleData samples, int sampleRate,
                         float volume) {
  if (!samples || samples->empty()) return;
  sources_[std::string(source)].oneShots.push_back(
      makeVoice(std::move(samples), sampleRate, false, volume));
}

void VoiceMixer::stop(std::string_view source) {
  auto it = sources_.find(std::string(source));
  if (it == sources_.end()) return;
  it->second.hasMain = false;
  it->second.main = {};
}

void VoiceMixer::setVolume(std::string_view source, float volume) {
  auto it = sources_.find(std::string(source));
  if (it != sources_.end()) it->second.main.volume = volume;
}

bool VoiceMixer::render(Voice& v, float* out, int frames, float gain) {
  const std::vector<float>& data = *v.samples;
  const double length = static_cast<double>(data.size());
  for (int i = 0; i < frames; ++i) {
    if (v.position >= length) {
      if (!v.loop) return false;
      v.position = std::fmod(v.position, length);
    }
    out[i] += data[static_cast<size_t>(v.position)] * v.volume * gain;
    v.position += v.step;
  }
  return v.loop || v.position < length;
}

void VoiceMixer::mix(float* out, int frames) {
  std::fill(out, out + frames, 0.f);
  for (auto it = sources_.begin(); it != sources_.end();) {
    Source& s = it->second;
    if (s.hasMain && !render(s.main, out, frames, master_)) {
      s.hasMain = false;
      s.main = {};
    }
    std::erase_if(s.oneShots, [&](Voice& v) { return !render(v, out, frames, master_); });
    if (!s.hasMain && s.oneShots.empty())
      it = sources_.erase(it);
    else
      ++it;
  }
  for (int i = 0; i < frames; ++i)
    out[i] = std::clamp(out[i], -1.f, 1.f);
}

int VoiceMixer::voiceCount() const {
  int n = 0;
  for (const auto& [name, s] : sources_)
    n += (s.hasMain ? 1 : 0) + static_cast<int>(s.oneShots.size());
  return n;
}

}  // namespace render
