// The replay file: what is written reads back the same, and a damaged or cut short file is refused
// with the line that is wrong, never read past its end.
#include "app/replay_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

using engine::InputEvent;
using Kind = engine::InputEvent::Kind;

// The values sit at the edges of their types: the seed is the largest 64-bit unsigned number and
// Cash the smallest 32-bit int. The last preference holds quotes, a backslash, a newline, a tab
// and a control byte, which must all survive a format that is read line by line.
ReplayHeader sampleHeader() {
  ReplayHeader h;
  h.version = "abc123-dirty";
  h.content = {{"levels.json", 0x0123456789abcdefull}, {"store.json", 42}};
  h.seed = 18446744073709551615ull;
  h.run = "window";
  h.level = 3;
  h.autoplay = true;
  h.levels = "0-2,5";
  h.attempts = 2;
  h.prefs = {{"int", "Cash", "-2147483648"},
             {"float", "Volume", "0.3"},
             {"text", "Name \"x\"\\y", "line\nnext\ttab \x01 end"}};
  return h;
}

// A recording with every kind of line: all input kinds, arrivals, steps that change and repeat.
std::string sampleText(ReplayFile& expected) {
  // The recording and the expected result are built side by side, so a change to one needs the
  // same change to the other.
  ReplayWriter w;
  expected.header = sampleHeader();
  w.header(expected.header);
  const std::vector<InputEvent> first = {
      {.kind = Kind::ScreenSize, .width = 1280, .height = 720},
      {.kind = Kind::BeginTouch, .x = 100.5f, .y = 600.25f},
      {.kind = Kind::PointerPosition, .x = 0.1f, .y = 1e-7f},
      {.kind = Kind::BeginTouch, .x = 3.f, .y = 4.f, .down = true},
      {.kind = Kind::PointerMotion, .x = -12.5f, .y = 3.f},
      {.kind = Kind::PointerButton, .id = 2, .down = true},
      {.kind = Kind::Key, .down = true, .name = "left shift"},
      {.kind = Kind::Axis, .x = -0.75f, .name = "Horizontal"},
  };
  // Finger -1 is the lowest the parser accepts, and the key name contains quotes of its own.
  const std::vector<InputEvent> later = {
      {.kind = Kind::MoveTouch, .id = -1, .x = 101.f, .y = 590.f},
      {.kind = Kind::EndTouch, .id = 0},
      {.kind = Kind::ClearAxis, .name = "Horizontal"},
      {.kind = Kind::PointerCapture, .down = true},
      {.kind = Kind::Key, .down = false, .name = "\"quoted\""},
  };
  for (const InputEvent& ev : first)
    w.input(ev);
  // Inputs written since the last frame belong to the frame that this call ends.
  w.frame(0.016651234);
  expected.frames.push_back({0.016651234, first});
  for (int i = 0; i < 5; ++i)
    w.frame(0.016651234);
  expected.frames.push_back({0.016651234, {}, 5});
  // The last field goes in as 0 and reads back as 7: six frames are written by now, so the arrival
  // belongs to the seventh.
  w.arrival({"load", 1, 0});
  // A check is tied to the frames already written, here six, and not to the coming one as an
  // arrival is.
  w.check(77);
  expected.checks.push_back({6, 77});
  for (const InputEvent& ev : later)
    w.input(ev);
  w.frame(1.0 / 60.0);
  expected.frames.push_back({1.0 / 60.0, later});
  expected.arrivals.push_back({"load", 1, 7});
  w.arrival({"web", 3, 0});
  // Frames 8 and 9 have the same step and no input, so they read back as one entry with a count of
  // 2. Frame 7 has that step too but carries input, so it stays apart.
  w.frame(1.0 / 60.0);
  expected.arrivals.push_back({"web", 3, 8});
  w.frame(1.0 / 60.0);
  expected.frames.push_back({1.0 / 60.0, {}, 2});
  // 1 + 5 + 1 + 2 frames, counting the repeats and not the entries.
  expected.frameCount = 9;
  // The digest given to ending() comes back as one more check, at the last frame.
  expected.checks.push_back({9, 0xfeedfacecafebeefull});
  expected.watchFrom = 4;
  return w.text() + w.ending(0xfeedfacecafebeefull, 4);
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  ReplayFile expected;
  const std::string text = sampleText(expected);
  ReplayFile got;
  std::string error;
  ASSERT_TRUE(parseReplay(text, got, error)) << error << "\n" << text;
  EXPECT_EQ(got.header, expected.header);
  EXPECT_EQ(got.frames, expected.frames);
  EXPECT_EQ(got.frameCount, expected.frameCount);
  EXPECT_EQ(got.arrivals, expected.arrivals);
  EXPECT_EQ(got.checks, expected.checks);
  EXPECT_EQ(got.watchFrom, expected.watchFrom);
  // Frames alike share a line: six frames at one step take two lines.
  EXPECT_NE(text.find("~ 0.016651234\n= 5\n"), std::string::npos) << text;
}

// Replaces line `n` (from 1) of `text`, or cuts the text there.
std::string withLine(const std::string& text, int n, const std::string& line, bool cut = false) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i)
    start = text.find('\n', start) + 1;
  // The old line's newline is kept, so the lines after it hold their numbers. A cut adds no
  // newline: with an empty `line` the text stops cleanly after the line before.
  const std::size_t end = text.find('\n', start);
  if (cut) return text.substr(0, start) + line;
  return text.substr(0, start) + line + text.substr(end);
}

TEST(ReplayFile, DamagedAndCutShortFilesNameTheLine) {
  ReplayFile unused;
  const std::string good = sampleText(unused);
  int frames = 1;  // the line "frames"
  // Walks from line start to line start, so the cases below can count from the "frames" line and
  // don't depend on the length of the header. The first input is at frames + 1.
  for (std::size_t p = 0; good.compare(p, 7, "frames\n") != 0; p = good.find('\n', p) + 1)
    ++frames;
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"", "line 1: the file ends before its end line"},
      {good.substr(0, good.size() - 1), "ends inside a line"},
      {withLine(good, frames + 3, "", true), "ends before its end line"},
      {withLine(good, 1, "commando-replay 2"),
       "line 1: replay format 2, this build reads format 1"},
      {withLine(good, 1, "GIF89a"), "line 1: not a replay file"},
      {withLine(good, 3, "content \"levels.json\" 0123"), "line 3: expected a file name and 16"},
      {withLine(good, 5, "seed -1"), "line 5: the seed is not a whole number"},
      {withLine(good, frames + 2, "tb nan 3"), "a coordinate is not a finite number"},
      {withLine(good, frames + 4, "pb 99 1"), "a button from 0 to 15"},
      {withLine(good, frames + 5, "k \"left shift 1"), "a quoted text that does not end"},
      {withLine(good, frames + 7, "~ 0"), "the step is not a number of seconds above 0"},
      {withLine(good, frames + 8, "= 0"), "the frame count is not a number from 1"},
      {withLine(good, frames + 9, "a sound 1"), "not a frame line"},
      {withLine(good, frames + 10, "c 77"), "a digest is 16 hexadecimal digits"},
      {withLine(good, frames + 11, "tm 5000 1 2"), "the finger is not a number from -1 to 1000"},
      {good + "= 1\n", "a line after the end line"},
      {good.substr(0, good.rfind("end ")) + "end 8 feedfacecafebeef\n",
       "the end line counts 8 frames, the file holds 9"},
  };
  for (const Case& c : cases) {
    ReplayFile out;
    std::string error;
    EXPECT_FALSE(parseReplay(c.text, out, error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos)
        << "wanted: " << c.error << "\ngot: " << error;
    // Searching backwards from position 0 can only match at the very start, so this asks that the
    // error begins with "line ".
    EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
  }
}

TEST(ReplayFile, AnyOneByteChangedReadsOrIsRefusedWithItsLine) {
  ReplayFile unused;
  const std::string good = sampleText(unused);
  // Puts six awkward bytes at each position in turn. Some changes still give a readable file, such
  // as a 9 in place of another digit, so success is accepted; a refusal must name its line.
  for (std::size_t i = 0; i < good.size(); ++i)
    for (char c : {'\0', '\n', '"', '9', ' ', '\xff'}) {
      std::string damaged = good;
      damaged[i] = c;
      ReplayFile out;
      std::string error;
      if (!parseReplay(damaged, out, error)) {
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
      }
    }
}

}  // namespace
}  // namespace app
