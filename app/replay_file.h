// The replay file: what a recorded run needs to be played again (the build, the content, the seed,
// how the run started, the saved preferences it started from) and, frame by frame, the input fed
// before the frame, the frame's step, what arrived from other threads during it and digests of
// the state. Text, one item a line; the README describes the format. Reading checks every line
// and names the first bad one; it never trusts a count or a size in the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/arrivals.h"
#include "engine/input/input_event.h"

namespace app {

inline constexpr int kReplayFormat = 1;

struct ReplayPref {
  std::string kind;  // "int", "float" or "text"
  std::string key;
  std::string value;  // as text: a decimal number, or the text itself
  friend bool operator==(const ReplayPref&, const ReplayPref&) = default;
};

struct ReplayHeader {
  std::string version;
  std::vector<std::pair<std::string, uint64_t>> content;  // data file name, hash of its bytes
  uint64_t seed = 0;
  std::string run = "headless";  // "headless", "window" or "browser"
  int level = 0;                 // --level (from 1); 0: none
  bool skipIntro = false;
  bool autoplay = false;
  std::string levels;  // --levels, "" for the default
  int attempts = 3;
  std::vector<ReplayPref> prefs;  // the saved preferences the run started from
  friend bool operator==(const ReplayHeader&, const ReplayHeader&) = default;
};

// `count` frames of `step` real seconds each; `input` is fed, in order, before the first. Runs
// keep a long file small in memory whatever count a line claims.
struct ReplayFrame {
  double step = 0;
  std::vector<engine::InputEvent> input;
  uint64_t count = 1;
  friend bool operator==(const ReplayFrame&, const ReplayFrame&) = default;
};

struct ReplayCheck {
  uint64_t frame = 0;  // the state digest after this many frames
  uint64_t digest = 0;
  friend bool operator==(const ReplayCheck&, const ReplayCheck&) = default;
};

struct ReplayFile {
  ReplayHeader header;
  std::vector<ReplayFrame> frames;        // in runs
  uint64_t frameCount = 0;                // frames in all
  std::vector<engine::Arrival> arrivals;  // frame: the frame (from 1) they arrived during
  std::vector<ReplayCheck> checks;        // the last one is the digest at the end
  uint64_t watchFrom = 0;                 // a window replay runs up to this frame unshown
};

// Reads a whole file's text; false with `error` as "line N: what is wrong" (a file cut short
// names the line where it ends).
bool parseReplay(std::string_view text, ReplayFile& out, std::string& error);

// Builds the text as the run goes; frames without input or arrivals at the same step share a line.
class ReplayWriter {
 public:
  void header(const ReplayHeader& h);
  void input(const engine::InputEvent& ev);
  void arrival(const engine::Arrival& a);
  void frame(double step);
  void check(uint64_t digest);
  // The lines so far (a frame run still being counted is not in them yet).
  const std::string& text() const { return out_; }
  // What would follow text() if the file ended now with `digest`: the pending run, the frame a
  // window replay shows from (0: the start) and the end line. The writer goes on unchanged.
  std::string ending(uint64_t digest, uint64_t watchFrom = 0) const;
  uint64_t frames() const { return frames_; }

 private:
  void flushRun();
  std::string runLine() const;

  std::string out_;
  std::string pendingLines_;  // input and arrivals for the next frame
  double step_ = -1;
  uint64_t run_ = 0;  // frames at step_ not yet written
  uint64_t frames_ = 0;
};

// FNV-1a, 64 bits: content hashes.
uint64_t hashBytes(std::string_view bytes);
// The whole file; false when it cannot be read or is longer than `limit` bytes.
bool readFileBytes(const std::string& path, std::string& out, std::size_t limit);

}  // namespace app
