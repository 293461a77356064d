// One run of the game, whatever drives its frames: the headless loop, the window's real-time loop
// or the browser's frame callback. It does everything a run sets up before its first frame (the
// preferences file, the engine, the trace, the game, the autoplay bot) and what goes around each
// frame, so every entry point behaves alike. Make one, open() it, then either runScenario() or
// begin() and frame() until it returns false, and finish() for the exit status.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/run_options.h"

namespace engine {
class Engine;
class ScenarioRunner;
}  // namespace engine

namespace app {

namespace autoplay {
class AutoplayBot;
}
class RunRecorder;
class RunReplay;

enum class RunKind {
  Headless,  // fixed steps of virtual time, as fast as the machine goes
  Window,    // real time, real input
  Browser,   // real time, real input, frames from the page's callback
};

class GameSession {
 public:
  GameSession(RunOptions options, RunKind kind);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Sets the run up; false when it cannot go on (the reason is printed, exitStatus() says how
  // the run ends).
  bool open();
  engine::Engine& engine() { return *engine_; }
  const RunOptions& options() const { return options_; }
  RunKind kind() const { return kind_; }

  // Loads the first scene: the start-up scene, or where --level or --skip-intro say.
  void begin();
  // One frame of `dt` real seconds, with the bot's turn around it. False once the run is over:
  // the game quit, or the bot finished (unless a person took over from it).
  bool frame(double dt);
  // The exit status of a run whose frames are over; prints the bot's summary if not yet done.
  int finish();
  int exitStatus() const { return status_; }

  // Runs the --scenario file from the start-up scene; `prepare` adds what the entry point has
  // (its frame function, clock, steps). The exit status: 0 held, 1 failed, 2 not a scenario.
  int runScenario(const std::function<void(engine::ScenarioRunner&)>& prepare = {});

  // With --replay: the frames come from the file, whose input replaces the real one, and the run
  // is over when they are. The step of the next frame; the frame a window shows from.
  bool replaying() const { return replay_ != nullptr; }
  double replayStep() const;
  uint64_t replayWatchFrom() const;

  // Exit status of a replay that went another way than its recording.
  static constexpr int kDiverged = 3;

 private:
  bool openReplay();
  bool startRecording();
  void recordAttempts();
  void reportBot();
  // `status`, or a failure when an output (the trace) could not be written.
  int withOutputs(int status) const;

  RunOptions options_;
  RunKind kind_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<autoplay::AutoplayBot> bot_;
  std::unique_ptr<RunRecorder> recorder_;
  std::unique_ptr<RunReplay> replay_;
  std::string tempPrefs_;  // a replay's own preferences file, removed at the end
  bool closesByItself_ = true;
  std::size_t attemptsRecorded_ = 0;
  uint64_t attemptStart_ = 0;
  bool inGameplay_ = false;
  bool reported_ = false;
  int status_ = 0;
};

}  // namespace app
