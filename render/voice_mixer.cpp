/*
 * Keeps the playing voices in a table by source name, filled by play and oneShot and emptied by
 * mix(). Each mix() call advances the voices, adds them into a cleared stereo buffer with the
 * gains of their placement, and then runs the limiter over the sum. Voice positions and the
 * limiter's gain carry over between calls, so consecutive buffers join without a seam. Placements
 * live in a map of their own, so one can be set before its source plays.
 */
#include "render/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {
constexpr double kReleaseSeconds = 0.15;
}  // namespace

VoiceMixer::VoiceMixer(int outputRate) : outputRate_(outputRate) {
  // In kReleaseSeconds the limiter's gap to full gain shrinks to 1/e, about 37 %. At 44100 Hz the
  // step per frame is about 0.00015.
  release_ = outputRate > 0
                 ? static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * outputRate)))
                 : 1.f;
}

VoiceMixer::Voice VoiceMixer::makeVoice(SampleData samples, int sampleRate, bool loop,
                                        float volume) const {
  Voice v;
  v.samples = std::move(samples);
  // A 22050 Hz clip on a 44100 Hz output steps by 0.5. An unknown rate on either side plays sample
  // for sample.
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
  // Lets go of the samples now; the table entry itself goes in the next mix().
  it->second.main = {};
}

void VoiceMixer::setVolume(std::string_view source, float volume) {
  auto it = sources_.find(std::string(source));
  // One-shots keep the volume they started with.
  if (it != sources_.end()) it->second.main.volume = volume;
}

void VoiceMixer::setPlacements(std::unordered_map<std::string, SourcePlacement> placements) {
  placements_ = std::move(placements);
}

bool VoiceMixer::render(Voice& v, float* out, int frames, float left, float right) {
  const std::vector<float>& data = *v.samples;
  const double length = static_cast<double>(data.size());
  for (int i = 0; i < frames; ++i) {
    if (v.position >= length) {
      if (!v.loop) return false;
      // Keeping the overshoot holds the loop in time: with 100 samples, position 100.5 becomes
      // 0.5, not 0.
      v.position = std::fmod(v.position, length);
    }
    // Straight lines between the clip's samples: clips made at a lower rate than the device's
    // come out smooth rather than as steps.
    const size_t at = static_cast<size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(at));
    // After the last sample a loop blends towards its first one, while a single play holds its
    // last value.
    const float next = at + 1 < data.size() ? data[at + 1] : (v.loop ? data[0] : data[at]);
    const float s = (data[at] + (next - data[at]) * frac) * v.volume;
    out[2 * i] += s * left;
    out[2 * i + 1] += s * right;
    v.position += v.step;
  }
  return v.loop || v.position < length;
}

void VoiceMixer::mix(float* out, int frames) {
  std::fill(out, out + 2 * frames, 0.f);
  for (auto it = sources_.begin(); it != sources_.end();) {
    Source& s = it->second;
    SourcePlacement at;
    if (auto p = placements_.find(it->first); p != placements_.end()) at = p->second;
    // Balance rather than equal power: a centred sound keeps its full level on both sides.
    const float pan = std::clamp(at.pan, -1.f, 1.f);
    const float gain = std::clamp(at.gain, 0.f, 1.f) * master_ * kHeadroom;
    // Pan 0.5 gives left 0.5 and right 1, each times the gain.
    const float left = gain * std::min(1.f, 1.f - pan), right = gain * std::min(1.f, 1.f + pan);
    if (s.hasMain && !render(s.main, out, frames, left, right)) {
      s.hasMain = false;
      s.main = {};
    }
    // The predicate does the mixing as well as the test.
    std::erase_if(s.oneShots, [&](Voice& v) { return !render(v, out, frames, left, right); });
    if (!s.hasMain && s.oneShots.empty())
      it = sources_.erase(it);
    else
      ++it;
  }
  // Instant attack, so nothing passes the ceiling; a slow release, so it does not pump.
  for (int i = 0; i < frames; ++i) {
    float& l = out[2 * i];
    float& r = out[2 * i + 1];
    const float peak = std::max(std::abs(l), std::abs(r));
    limiterGain_ += (1.f - limiterGain_) * release_;
    // A peak of 1.78 pulls the gain down to 0.5. Both channels share it, so the stereo balance
    // holds.
    if (peak * limiterGain_ > kCeiling) limiterGain_ = kCeiling / peak;
    l = std::clamp(l * limiterGain_, -kCeiling, kCeiling);
    r = std::clamp(r * limiterGain_, -kCeiling, kCeiling);
  }
}

int VoiceMixer::voiceCount() const {
  int n = 0;
  for (const auto& [name, s] : sources_)
    n += (s.hasMain ? 1 : 0) + static_cast<int>(s.oneShots.size());
  return n;
}

}  // namespace render
