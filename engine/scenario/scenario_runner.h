// Runs scenario files: plain text, one step a line, against an engine in headless frames of
// 1/60 s of real time (or at the window's pace). A run succeeds only when every step held; a
// failure reports the line number, the line, what was expected and what was found. Later layers add
// steps and conditions.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

enum class CondResult { Holds, NotYet, Error };

class ScenarioRunner;

struct ScenarioContext {
  Engine& engine;
  ScenarioRunner& runner;
  std::string expected;  // filled by a failing step or condition
  std::string found;
  bool badInput = false;  // the line itself is wrong (unknown step, bad arguments or numbers)
  // Resolves a selector; on failure fills `found` and returns a null object.
  GameObject object(const std::string& selector);
};

using StepArgs = std::vector<std::string>;
using StepHandler = std::function<bool(ScenarioContext&, const StepArgs& args)>;
using ConditionHandler = std::function<CondResult(ScenarioContext&, const StepArgs& args)>;

class ScenarioRunner {
 public:
  explicit ScenarioRunner(Engine& e);

  void addStep(std::string name, StepHandler h) { steps_[std::move(name)] = std::move(h); }
  void addCondition(std::string name, ConditionHandler h) {
    conditions_[std::move(name)] = std::move(h);
  }
  // Runs one frame (default: engine.runFrame(1/60)).
  void setFrameFunction(std::function<void()> f) { frame_ = std::move(f); }
  // Seconds on a real clock; once set, waits and time limits follow it instead of counting
  // frames of 1/60 s (scenarios in the window run at the window's pace).
  void setClock(std::function<double()> now) { clock_ = std::move(now); }
  void runFrames(long n);
  // Runs frames for that many seconds of scenario time.
  void runFor(double seconds);
  // Whether `limit` seconds have passed since `start` (a now() reading), `frames` frames later.
  bool expired(double start, long frames, double limit) const;
  double now() const { return clock_ ? clock_() : 0.0; }

  // Only regular files of at most kMaxFileBytes are read.
  bool runFile(const std::string& path, std::ostream& report);
  // The whole file, when it is a regular file of at most kMaxFileBytes; false with the reason
  // written to `report` otherwise.
  static bool readFile(const std::string& path, std::string& text, std::ostream& report);
  bool runText(const std::string& text, const std::string& name, std::ostream& report);
  // After a failed run: true when the file was at fault (unreadable, a malformed line, a bad
  // number) rather than a step that did not hold.
  bool badInput() const { return badInput_; }

  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

  CondResult evaluate(ScenarioContext& ctx, const StepArgs& condition);

  static constexpr double kFrameSeconds = 1.0 / 60.0;

 private:
  Engine& engine_;
  std::function<void()> frame_;
  std::function<double()> clock_;
  bool badInput_ = false;
  std::map<std::string, StepHandler, std::less<>> steps_;
  std::map<std::string, ConditionHandler, std::less<>> conditions_;
};

// Compares two texts with == != < <= > >= ~= (numbers when both parse as numbers; ~= is within
// 0.001). False with `error` set for an unknown operator or an ordering on non-numbers.
bool compareValues(const std::string& lhs, const std::string& op, const std::string& rhs,
                   bool& result, std::string& error);

}  // namespace engine
