#include "render/voice_mixer.h"

#include <gtest/gtest.h>

namespace {

render::SampleData constant(float value, size_t count) {
  return std::make_shared<const std::vector<float>>(count, value);
}

std::vector<float> mix(render::VoiceMixer& m, int frames) {
  std::vector<float> out(frames, 99.f);  // mix overwrites, it does not add to old content
  m.mix(out.data(), frames);
  return out;
}

TEST(VoiceMixer, SumsVoicesWithVolumesAndEndsThem) {
  render::VoiceMixer m(100);
  m.play("gun", constant(0.5f, 4), 100, false, 0.5f);
  m.oneShot("gun", constant(0.2f, 2), 100, 1.f);
  std::vector<float> out = mix(m, 6);
  EXPECT_FLOAT_EQ(out[0], 0.45f);
  EXPECT_FLOAT_EQ(out[1], 0.45f);
  EXPECT_FLOAT_EQ(out[2], 0.25f);  // the one-shot has ended
  EXPECT_FLOAT_EQ(out[3], 0.25f);
  EXPECT_FLOAT_EQ(out[4], 0.f);  // and so has the main clip
  EXPECT_EQ(m.voiceCount(), 0);
}

TEST(VoiceMixer, LoopsUntilStoppedWhileOneShotsPlayOut) {
  render::VoiceMixer m(100);
  m.play("music", constant(0.1f, 3), 100, true, 1.f);
  m.oneShot("music", constant(0.3f, 20), 100, 1.f);
  EXPECT_FLOAT_EQ(mix(m, 10)[9], 0.4f);
  m.stop("music");
  EXPECT_EQ(m.voiceCount(), 1);
  EXPECT_FLOAT_EQ(mix(m, 5)[0], 0.3f);
  // play replaces the main clip rather than stacking another.
  m.play("music", constant(0.1f, 3), 100, true, 1.f);
  m.play("music", constant(0.2f, 3), 100, true, 1.f);
  EXPECT_FLOAT_EQ(mix(m, 1)[0], 0.5f);
}

TEST(VoiceMixer, ResamplesMastersAndClamps) {
  render::VoiceMixer m(200);
  // A 100 Hz clip of 2 samples lasts 4 output samples at 200 Hz.
  m.play("a", std::make_shared<const std::vector<float>>(std::vector<float>{0.25f, -0.25f}), 100,
         false, 1.f);
  std::vector<float> out = mix(m, 5);
  EXPECT_EQ(out, (std::vector<float>{0.25f, 0.25f, -0.25f, -0.25f, 0.f}));

  m.play("b", constant(0.8f, 10), 200, false, 1.f);
  m.play("c", constant(0.8f, 10), 200, false, 1.f);
  EXPECT_FLOAT_EQ(mix(m, 1)[0], 1.f);
  m.setMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(mix(m, 1)[0], 0.8f);
  m.setVolume("b", 0.f);
  EXPECT_FLOAT_EQ(mix(m, 1)[0], 0.4f);
}

}  // namespace
