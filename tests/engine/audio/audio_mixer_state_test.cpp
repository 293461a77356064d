/*
 * Drives the mixer state by hand with made-up clips: a test starts sounds for a source id, moves
 * time on with advance in seconds, and reads the state back. A source has one main clip, which
 * play replaces, and one-shots that run beside it and end on their own. Nothing moves between
 * advance calls, so every expected time is the sum of the steps before it.
 */
#include "engine/audio/audio_mixer_state.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/clip_library.h"

namespace engine {
namespace {

// At 1000 samples a second the length is easy to see: 0.25 s gives 250 samples.
std::shared_ptr<const AudioClip> clipOf(float seconds) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::string("c").append(std::to_string(seconds));
  c->sampleRate = 1000;
  c->samples.assign(static_cast<size_t>(seconds * 1000.f), 0.5f);
  return c;
}

constexpr AudioSourceId kGun = 7;
// Does not fit in 32 bits: an id cut short on its way through the mixer would turn into 0.
constexpr AudioSourceId kRadio = 1ull << 40;

TEST(AudioMixerState, OneShotsOverlapAndLeaveTheMainClipPlaying) {
  AudioMixerState mixer;
  auto music = clipOf(2.f);
  auto shot = clipOf(0.25f);
  ASSERT_TRUE(mixer.play(kGun, music, true, 0.5f));
  EXPECT_TRUE(mixer.playOneShot(kGun, shot));
  mixer.advance(0.1);
  EXPECT_TRUE(mixer.playOneShot(kGun, shot, 0.5f));
  EXPECT_EQ(mixer.oneShotCount(kGun), 2);
  EXPECT_EQ(mixer.activeVoiceCount(), 3);
  EXPECT_EQ(mixer.mainClipName(kGun), music->name);
  EXPECT_NEAR(mixer.playbackTime(kGun), 0.1, 1e-9);  // one-shots do not restart the main clip

  mixer.advance(0.15);  // first shot done
  EXPECT_EQ(mixer.oneShotCount(kGun), 1);
  // The second shot began at 0.1 s, so its 0.25 s are up only now, at 0.35 s.
  mixer.advance(0.1);
  EXPECT_EQ(mixer.oneShotCount(kGun), 0);
  EXPECT_TRUE(mixer.isPlaying(kGun));
  EXPECT_FLOAT_EQ(mixer.volume(kGun), 0.5f);
}

TEST(AudioMixerState, MainClipEndsAfterItsLengthUnlessLooping) {
  AudioMixerState mixer;
  auto clip = clipOf(0.5f);
  mixer.play(kGun, clip, false);
  mixer.play(kRadio, clip, true);
  mixer.advance(0.3);
  // 0.49 s so far, just short of the clip's 0.5 s; the next step makes it 0.51 s.
  mixer.advance(0.19);
  EXPECT_TRUE(mixer.isPlaying(kGun));
  mixer.advance(0.02);
  EXPECT_FALSE(mixer.isPlaying(kGun));
  EXPECT_EQ(mixer.mainClipName(kGun), "");

  mixer.advance(10.0);
  EXPECT_TRUE(mixer.isPlaying(kRadio));
  EXPECT_TRUE(mixer.isLooping(kRadio));
  EXPECT_NEAR(mixer.playbackTime(kRadio), 0.01, 1e-6);  // 10.51 s into a 0.5 s loop
}

TEST(AudioMixerState, PlayRestartsAndStopLeavesOneShots) {
  AudioMixerState mixer;
  auto clip = clipOf(1.f);
  mixer.play(kGun, clip, false);
  mixer.advance(0.8);
  mixer.play(kGun, clip, false);  // from the start again
  // Without the restart this would be 1.3 s into a 1 s clip, and the source would have ended.
  mixer.advance(0.5);
  EXPECT_TRUE(mixer.isPlaying(kGun));
  EXPECT_NEAR(mixer.playbackTime(kGun), 0.5, 1e-9);

  mixer.playOneShot(kGun, clip);
  mixer.stop(kGun);
  EXPECT_FALSE(mixer.isPlaying(kGun));
  EXPECT_EQ(mixer.oneShotCount(kGun), 1);
  mixer.stop(kRadio);  // never played: harmless

  mixer.play(kRadio, clip, true);
  mixer.playOneShot(kRadio, clip);
  mixer.removeSource(kRadio);
  EXPECT_FALSE(mixer.isPlaying(kRadio));
  EXPECT_EQ(mixer.oneShotCount(kRadio), 0);
  // What is left is the one-shot on kGun, which neither stop nor the other source's removal
  // touched.
  EXPECT_EQ(mixer.activeVoiceCount(), 1);
}

TEST(AudioMixerState, MissingOrEmptyClipsChangeNothing) {
  AudioMixerState mixer;
  ClipLibrary lib;
  mixer.play(kGun, clipOf(1.f), true);
  EXPECT_FALSE(mixer.play(kGun, lib.find("nothing"), false));
  EXPECT_FALSE(mixer.play(kGun, std::make_shared<AudioClip>(), false));
  EXPECT_FALSE(mixer.playOneShot(kGun, nullptr));
  EXPECT_TRUE(mixer.isPlaying(kGun));
  EXPECT_EQ(mixer.activeVoiceCount(), 1);
}

}  // namespace
}  // namespace engine
