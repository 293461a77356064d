// Records a run as it goes (--record FILE, --record-dir DIR): the header at the start, then every
// feed of the input system, every arrival from another thread, each frame's step and, once a
// second, a digest of the state. The file is written as the run goes, and ends with its end line
// when the run does; a run cut short leaves a file that a replay reports as cut short.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "app/replay_file.h"

namespace engine {
class Engine;
}

namespace app {

class RunRecorder {
 public:
  // Frames between state digests.
  static constexpr uint64_t kCheckFrames = 60;

  // Starts on an engine whose game is installed, before the first frame's input is fed. An empty
  // `path` records in memory only (for snapshot()). False with `error` when the file cannot be
  // written.
  bool start(engine::Engine& e, const ReplayHeader& header, const std::string& path,
             std::string& error);
  // After each frame, with the step it ran.
  void frameDone(engine::Engine& e, double step);
  // Writes the run so far as a file of its own, which a window replay shows from `watchFrom`.
  bool snapshot(engine::Engine& e, const std::string& path, uint64_t watchFrom, std::string& error);
  // Ends the file and lets go of the engine; false when it could not be written whole.
  bool finish(engine::Engine& e, std::string& error);

 private:
  void flush();

  ReplayWriter writer_;
  std::string path_;
  std::ofstream file_;
  std::size_t written_ = 0;
  bool started_ = false;
};

}  // namespace app
