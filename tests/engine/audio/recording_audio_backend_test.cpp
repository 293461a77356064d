/*
 * Checks that RecordingAudioBackend stores the starts and stops it is told of, in order, and
 * passes each to a callback.
 */
#include "engine/audio/internal/recording_audio_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

AudioClip named(std::string name) {
  AudioClip c;
  c.name = std::move(name);
  c.samples.assign(100, 0.f);
  return c;
}

TEST(RecordingAudioBackend, RecordsEveryStartAndStopInOrderAndForwardsThem) {
  std::vector<std::string> lines;
  RecordingAudioBackend rec([&](const AudioEvent& e) {
    lines.push_back(e.source + " " + e.clip + " " + std::string(audioEventModeName(e.mode)));
  });
  // Calls go through the base interface, so the overrides are what is tested.
  AudioBackend& backend = rec;
  backend.onStop("Door");  // nothing ever played there
  backend.onPlay("Player", named("music_ingame"), true, 0.7f);
  backend.onOneShot("Player", named("gunshot"), 0.5f);
  backend.onOneShot("Player", named("gunshot"), 1.f);
  backend.onStop("Player");

  // A stop carries only the source; the clip in its line is the one last given to onPlay, which
  // the one-shots do not replace. "Door" never played, so its clip is empty and two spaces meet.
  const std::vector<std::string> expected = {"Door  stop", "Player music_ingame play",
                                             "Player gunshot oneshot", "Player gunshot oneshot",
                                             "Player music_ingame stop"};
  EXPECT_EQ(lines, expected);
  ASSERT_EQ(rec.entries().size(), 5u);
  EXPECT_TRUE(rec.entries()[1].loop);
  EXPECT_FLOAT_EQ(rec.entries()[1].volume, 0.7f);
  EXPECT_FLOAT_EQ(rec.entries()[2].volume, 0.5f);
  EXPECT_EQ(rec.entries()[4].mode, AudioEventMode::Stop);

  rec.clear();
  EXPECT_TRUE(rec.entries().empty());
}

}  // namespace
}  // namespace engine
