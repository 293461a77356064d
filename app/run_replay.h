// Plays a recorded run again (--replay FILE): checks the file and that this build and its content
// are the recording's, starts from the recorded preferences, feeds each frame the recorded input
// at the recorded step, lets work from other threads arrive at the recorded frames, and compares
// the state with the recorded digests.
#pragma once

#include <cstdint>
#include <string>

#include "app/replay_file.h"

namespace engine {
class Engine;
}

namespace app {

class RunReplay {
 public:
  // False with `error` saying why: a damaged or cut short file (naming the line), or another
  // version or content.
  bool load(const std::string& path, std::string& error);
  const ReplayHeader& header() const { return file_.header; }
  // Replaces the preferences file at `path` with the ones the recording started from.
  bool writeStartingPrefs(const std::string& path, std::string& error) const;
  // Fixes the frames at which background work arrives.
  void install(engine::Engine& e) const;

  bool done() const { return run_ >= file_.frames.size(); }
  uint64_t frames() const { return file_.frameCount; }
  uint64_t watchFrom() const { return file_.watchFrom; }
  double nextStep() const { return file_.frames[run_].step; }
  // Feeds the next frame's input; call before running the frame at nextStep().
  void feedNext(engine::Engine& e);
  // After the frame: false, with `error`, when the state is not the recorded one.
  bool checkFrame(engine::Engine& e, std::string& error);

 private:
  ReplayFile file_;
  std::size_t run_ = 0;  // the run the next frame is in
  uint64_t inRun_ = 0;   // frames of it played
  uint64_t played_ = 0;  // frames in all
  std::size_t nextCheck_ = 0;
};

}  // namespace app
