#include "render/voice_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using render::VoiceMixer;
constexpr float kBus = VoiceMixer::kHeadroom;

render::SampleData constant(float value, size_t count) {
  return std::make_shared<const std::vector<float>>(count, value);
}

struct Stereo {
  std::vector<float> left, right;
};

Stereo mix(VoiceMixer& m, int frames) {
  std::vector<float> out(2 * frames, 99.f);  // mix overwrites, it does not add to old content
  m.mix(out.data(), frames);
  Stereo s;
  for (int i = 0; i < frames; ++i) {
    s.left.push_back(out[2 * i]);
    s.right.push_back(out[2 * i + 1]);
  }
  return s;
}

TEST(VoiceMixer, SumsVoicesWithVolumesAndEndsThem) {
  VoiceMixer m(100);
  m.play("gun", constant(0.5f, 4), 100, false, 0.5f);
  m.oneShot("gun", constant(0.2f, 2), 100, 1.f);
  Stereo out = mix(m, 6);
  EXPECT_FLOAT_EQ(out.left[0], 0.45f * kBus);
  EXPECT_FLOAT_EQ(out.right[1], 0.45f * kBus);
  EXPECT_FLOAT_EQ(out.left[2], 0.25f * kBus);  // the one-shot has ended
  EXPECT_FLOAT_EQ(out.left[3], 0.25f * kBus);
  EXPECT_FLOAT_EQ(out.left[4], 0.f);  // and so has the main clip
  EXPECT_EQ(m.voiceCount(), 0);
}

TEST(VoiceMixer, LoopsUntilStoppedWhileOneShotsPlayOut) {
  VoiceMixer m(100);
  m.play("music", constant(0.1f, 3), 100, true, 1.f);
  m.oneShot("music", constant(0.3f, 20), 100, 1.f);
  EXPECT_FLOAT_EQ(mix(m, 10).left[9], 0.4f * kBus);
  m.stop("music");
  EXPECT_EQ(m.voiceCount(), 1);
  EXPECT_FLOAT_EQ(mix(m, 5).left[0], 0.3f * kBus);
  // play replaces the main clip rather than stacking another.
  m.play("music", constant(0.1f, 3), 100, true, 1.f);
  m.play("music", constant(0.2f, 3), 100, true, 1.f);
  EXPECT_FLOAT_EQ(mix(m, 1).left[0], 0.5f * kBus);
}

TEST(VoiceMixer, ResamplesAndMasters) {
  VoiceMixer m(200);
  // A 100 Hz clip of 2 samples lasts 4 output samples at 200 Hz, with the steps between its
  // samples filled in by straight lines.
  m.play("a", std::make_shared<const std::vector<float>>(std::vector<float>{0.25f, -0.25f}), 100,
         false, 1.f);
  const float q = 0.25f * kBus;
  EXPECT_EQ(mix(m, 5).left, (std::vector<float>{q, 0.f, -q, -q, 0.f}));

  m.play("b", constant(0.4f, 10), 200, false, 1.f);
  m.play("c", constant(0.4f, 10), 200, false, 1.f);
  m.setMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(mix(m, 1).left[0], 0.4f * kBus);
  m.setVolume("b", 0.f);
  EXPECT_FLOAT_EQ(mix(m, 1).left[0], 0.2f * kBus);
}

// A burst of full-scale shots never reaches full scale, and the level comes back afterwards.
TEST(VoiceMixer, LimiterHoldsTheCeilingAndRecovers) {
  const int rate = 22050;
  VoiceMixer m(rate);
  std::vector<float> saw(rate / 4);
  for (size_t i = 0; i < saw.size(); ++i)
    saw[i] = (i % 50 < 25) ? 1.f : -1.f;
  auto loud = std::make_shared<const std::vector<float>>(saw);
  for (int i = 0; i < 12; ++i)
    m.oneShot("shots", loud, rate, 1.f);
  m.play("music", constant(0.1f, rate * 2), rate, false, 1.f);
  Stereo burst = mix(m, rate / 4);
  float peak = 0.f;
  for (float s : burst.left)
    peak = std::max(peak, std::abs(s));
  EXPECT_LE(peak, VoiceMixer::kCeiling);
  EXPECT_GT(peak, 0.8f * VoiceMixer::kCeiling);  // limited, not silenced
  EXPECT_LT(m.limiterGain(), 0.2f);
  // Half a second after the shots the quiet music is back at its own level.
  mix(m, rate / 2);
  EXPECT_NEAR(m.limiterGain(), 1.f, 0.05f);
  EXPECT_NEAR(mix(m, 1).left[0], 0.1f * kBus, 0.01f);
}

TEST(VoiceMixer, PlacementsPanAndAttenuateMainAndOneShots) {
  struct Case {
    float gain, pan, left, right;
  };
  for (const Case c :
       {Case{1.f, 0.f, 1.f, 1.f}, Case{0.5f, 0.f, 0.5f, 0.5f}, Case{1.f, 1.f, 0.f, 1.f},
        Case{1.f, -0.5f, 1.f, 0.5f}, Case{2.f, 3.f, 0.f, 1.f}}) {
    SCOPED_TRACE(testing::Message() << c.gain << " " << c.pan);
    VoiceMixer m(100);
    m.setPlacements({{"Soldier", {c.gain, c.pan}}});
    m.play("Soldier", constant(0.2f, 4), 100, false, 1.f);
    m.oneShot("Soldier", constant(0.1f, 4), 100, 1.f);
    m.oneShot("Music", constant(0.05f, 4), 100, 1.f);  // not placed: centred, full level
    Stereo out = mix(m, 1);
    EXPECT_NEAR(out.left[0], (0.3f * c.left + 0.05f) * kBus, 1e-6f);
    EXPECT_NEAR(out.right[0], (0.3f * c.right + 0.05f) * kBus, 1e-6f);
  }
}

}  // namespace
