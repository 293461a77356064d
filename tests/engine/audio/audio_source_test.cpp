/*
 * Drives AudioSource components through a real Engine and AudioSystem and compares three views of
 * the same commands: what the source and the mixer report, the "sound" events in the engine's
 * trace, and what a plugged-in backend receives. The fixture adds a half-second clip and a source
 * on a child object; tests give commands, step frames of fixed length and compare the traced
 * commands as a list. Playback moves on with the frames, so a sound's end shows only once enough
 * of them have run. The trace is not emptied within a test, so an expected list covers everything
 * since the test began.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/internal/recording_audio_backend.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

// Holds the parts of a traced sound that tests compare; loop and volume are left out, so two
// one-shots of different volume look equal here.
struct Sound {
  std::string source, clip, mode;
  friend bool operator==(const Sound&, const Sound&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Sound;
// without it a failed comparison prints raw bytes.
void PrintTo(const Sound& s, std::ostream* os) {
  *os << "{" << s.source << ", " << s.clip << ", " << s.mode << "}";
}

struct AudioSourceTest : ::testing::Test {
  Engine engine;
  // Has to come after engine: members are initialised in declaration order, and this reference
  // points at a system made through it.
  AudioSystem& audio = engine.addSystem<AudioSystem>();
  GameObject object;
  AudioSource* source = nullptr;

  void SetUp() override {
    // Exactly half a second.
    audio.clips().add("half", synthTone(440.f, 0.5f));
    // The frame counts in the tests rest on this length: at 60 frames a second it is 30 frames. A
    // fatal failure here also keeps the test body from running.
    ASSERT_FLOAT_EQ(audio.clips().find("half")->lengthSeconds(), 0.5f);
    // The inner call makes the parent, which is why the trace names this source "Squad/Soldier".
    object = engine.createObject("Soldier", engine.createObject("Squad"));
    source = object.addComponent<AudioSource>();
    source->clip = "half";
  }
  // Passes the step explicitly, so the outcome does not hang on how fast the test machine runs.
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.runFrame(1.0 / 60.0);
  }
  // Keeps the order of the trace, so comparing the whole list also checks the order of the
  // commands.
  std::vector<Sound> sounds() {
    std::vector<Sound> out;
    for (const auto& e : engine.trace().events())
      if (e.kind == "sound") out.push_back({e.text("source"), e.text("clip"), e.text("mode")});
    return out;
  }
  // Counts log events, not occurrences: a line that holds the word twice adds one.
  size_t logsMentioning(const std::string& word) {
    size_t n = 0;
    for (const auto& e : engine.trace().events())
      if (e.kind == "log" && e.text("text").find(word) != std::string::npos) ++n;
    return n;
  }
};

class AudioSourceTimeScaleTest : public AudioSourceTest,
                                 public ::testing::WithParamInterface<float> {};

// Sounds run on real time: a pause (time scale 0) does not hold them.
TEST_P(AudioSourceTimeScaleTest, PlayTracesAndPlaysForTheClipLength) {
  engine.time().timeScale = GetParam();
  source->play();
  // Checked before any frame has run: play() writes its trace line and takes effect at once.
  EXPECT_EQ(sounds(), (std::vector<Sound>{{"Squad/Soldier", "half", "play"}}));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(audio.isClipPlaying("half"));
  EXPECT_FALSE(audio.isClipPlaying("gunshot"));
  // 29 frames are about 0.483 s, just short of the clip's 0.5 s; the two further ones make 31,
  // about 0.517 s. Stepping from one side of frame 30 to the other keeps rounding out of the
  // result.
  frames(29);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(audio.isClipPlaying("half"));
  frames(2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(audio.isClipPlaying("half"));
  // Ending by itself is not a stop command.
  EXPECT_EQ(sounds().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scales, AudioSourceTimeScaleTest, ::testing::Values(1.f, 0.f));

// The application pause holds every sound where it is, on whichever backend is in place.
TEST_F(AudioSourceTest, AnApplicationPauseHoldsSoundsAndTellsTheBackend) {
  // Notes the pause calls on top of the recording, so that their number and order can be checked.
  struct PauseBackend : RecordingAudioBackend {
    std::vector<bool> pauses;
    void onPause(bool paused) override { pauses.push_back(paused); }
  };
  source->play();
  frames(15);
  engine.setApplicationPaused("advert", true);
  auto backend = std::make_unique<PauseBackend>();
  // Taken before the move. Moving the unique_ptr hands over ownership but leaves the object where
  // it is, so the reference stays good while the audio system keeps this backend.
  PauseBackend& b = *backend;
  audio.setBackend(std::move(backend));  // a backend put in while paused starts paused
  // Two seconds, four times the clip's length: a sound that still advanced would be long over.
  frames(120);
  EXPECT_TRUE(source->isPlaying());
  engine.setApplicationPaused("advert", false);
  // 15 frames before the pause and 14 now make 29 of the clip's 30; the next two carry it past its
  // end.
  frames(14);
  EXPECT_TRUE(source->isPlaying()) << "a quarter of a second was still to play";
  frames(2);
  EXPECT_FALSE(source->isPlaying());
  // The first entry comes from putting the backend in during the pause, the second from the
  // resume. The 120 paused frames in between add none.
  EXPECT_EQ(b.pauses, (std::vector<bool>{true, false}));
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutTouchingTheMainClip) {
  source->loop = true;
  source->play();
  source->playOneShot("gunshot");
  source->playOneShot("gunshot", 0.5f);
  EXPECT_EQ(audio.mixer().oneShotCount(source->sourceId()), 2);
  EXPECT_EQ(audio.mixer().mainClipName(source->sourceId()), "half");
  // By default the query looks at main clips only; the second argument makes it count one-shots as
  // well.
  EXPECT_FALSE(audio.isClipPlaying("gunshot"));
  EXPECT_TRUE(audio.isClipPlaying("gunshot", true));
  // Well past the gunshot and the main clip's own length: the loop carries on.
  frames(60);
  EXPECT_EQ(audio.mixer().oneShotCount(source->sourceId()), 0);
  EXPECT_TRUE(source->isPlaying());
  source->playOneShot("hit");
  // Stops the main clip but leaves the one-shot "hit" sounding, hence the count of 1 below.
  source->stop();
  source->stop();  // nothing left to stop: no second line
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio.mixer().oneShotCount(source->sourceId()), 1);
  EXPECT_EQ(sounds(), (std::vector<Sound>{{"Squad/Soldier", "half", "play"},
                                          {"Squad/Soldier", "gunshot", "oneshot"},
                                          {"Squad/Soldier", "gunshot", "oneshot"},
                                          {"Squad/Soldier", "hit", "oneshot"},
                                          {"Squad/Soldier", "half", "stop"}}));
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsEverythingAndTheTraceIgnoresTheBackend) {
  auto owned = std::make_unique<RecordingAudioBackend>();
  // Ownership goes to the audio system on the next line; this pointer is kept to read the entries
  // later.
  RecordingAudioBackend* backend = owned.get();
  audio.setBackend(std::move(owned));
  source->loop = true;
  source->play();
  source->playOneShot("explosion");
  frames(1);
  // Destroys the parent, which takes the child and its source along. From the end of the next
  // frame on, source must not be used.
  engine.destroy(object.parent());
  EXPECT_TRUE(source->isPlaying());  // freed at the end of the frame
  frames(1);
  EXPECT_FALSE(audio.isClipPlaying("half"));
  EXPECT_EQ(audio.mixer().activeVoiceCount(), 0);
  // The explosion is cut off without a line of its own: only the main clip gets a "stop".
  const std::vector<Sound> expected{{"Squad/Soldier", "half", "play"},
                                    {"Squad/Soldier", "explosion", "oneshot"},
                                    {"Squad/Soldier", "half", "stop"}};
  EXPECT_EQ(sounds(), expected);
  std::vector<Sound> forwarded;
  for (const AudioEvent& e : backend->entries())
    forwarded.push_back({e.source, e.clip, std::string(audioEventModeName(e.mode))});
  EXPECT_EQ(forwarded, expected);
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsTheEnabledSwitch) {
  // Declared outside the builder because it captures them by reference: they are filled while the
  // scene loads and read afterwards.
  GameObject radio;
  AudioSource* music = nullptr;
  engine.addScene({"level", {}, [&](const std::shared_ptr<void>&) {
                     radio = engine.createObject("Radio");
                     music = radio.addComponent<AudioSource>();
                     // Set after adding: the build batch delays enable until the scene is built.
                     music->clip = "music_ingame";
                     music->loop = true;
                   }});
  engine.loadSceneNow(0);
  EXPECT_TRUE(music->isPlaying());
  music->setEnabled(false);
  EXPECT_FALSE(music->isPlaying());
  // Leaves no sound event, only the one log line counted at the end of the test.
  music->play();  // ignored while disabled
  EXPECT_FALSE(music->isPlaying());
  music->setEnabled(true);
  EXPECT_TRUE(music->isPlaying());
  // Switching the object off stops the source just as disabling the component does, with the same
  // trace line.
  radio.setActive(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(sounds(), (std::vector<Sound>{{"Radio", "music_ingame", "play"},
                                          {"Radio", "music_ingame", "stop"},
                                          {"Radio", "music_ingame", "play"},
                                          {"Radio", "music_ingame", "stop"}}));
  EXPECT_EQ(logsMentioning("disabled source 'Radio'"), 1u);
}

TEST_F(AudioSourceTest, OperationsFieldsVolumeAndMissingClips) {
  std::string error;
  ASSERT_TRUE(engine.callOperation(*source, "Play", Arg{}, &error)) << error;
  // Reads a field by name through the class description, as text. On failure the same string is
  // shown as the message.
  auto field = [&](const std::string& name) {
    std::vector<std::string> path{name};
    std::string out;
    EXPECT_TRUE(source->classInfo().read(source, path, out)) << out;
    return out;
  };
  EXPECT_EQ(field("clip"), "half");
  EXPECT_EQ(field("isPlaying"), "true");
  // Above the range, so it is held at 1.
  source->setVolume(2.f);
  EXPECT_EQ(field("volume"), "1");
  source->setVolume(0.25f);
  EXPECT_FLOAT_EQ(audio.mixer().volume(source->sourceId()), 0.25f);
  // Muting brings the mixer's volume from 0.25 to 0 and does not stop the clip.
  source->setMute(true);
  EXPECT_FLOAT_EQ(audio.mixer().volume(source->sourceId()), 0.f);
  ASSERT_TRUE(engine.callOperation(*source, "Stop", Arg{}, &error)) << error;
  EXPECT_EQ(field("isPlaying"), "false");

  source->clip = "no_such_clip";
  // Three requests for the missing clip give a single log line and no sound event.
  source->play();
  source->play();
  source->playOneShot("no_such_clip");
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(logsMentioning("'no_such_clip'"), 1u);
  EXPECT_EQ(sounds().size(), 2u);  // the play and stop above
  EXPECT_EQ(field("clip"), "no_such_clip");
  source->clip = {};
  EXPECT_EQ(field("clip"), "null");
}

TEST(AudioSystemTest, BuiltInClipsAreThereWhenTheSystemIsMade) {
  Engine engine;
  AudioSystem& audio = engine.addSystem<AudioSystem>();
  EXPECT_GT(audio.clips().size(), 10u);
  ASSERT_NE(audio.clip("gunshot"), nullptr);
  EXPECT_GT(audio.clip("gunshot")->lengthSeconds(), 0.f);
  EXPECT_EQ(audio.clip("nothing"), nullptr);
}

}  // namespace
}  // namespace engine
