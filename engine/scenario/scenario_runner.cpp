/*
 * Runs scenario text line by line: each line is split into tokens and handed to the step handler
 * registered under the first one, and the first failure ends the run with a report. Handlers reach
 * the runner through their context, so they can call back into runFrames, runFor, expired and
 * evaluate. Time is counted in frames until a clock is set, then read from it.
 */
#include "engine/scenario/scenario_runner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scenario/internal/builtin_steps.h"
#include "engine/scenario/selector.h"
#include "engine/scenario/tokens.h"
#include "engine/scenario/trace_count.h"

namespace engine {

GameObject ScenarioContext::object(const std::string& selector) {
  std::string error;
  GameObject o = resolveSelector(engine, selector, error);
  if (!o.valid()) {
    expected = "an object " + selector;
    found = error;
  }
  return o;
}

ScenarioRunner::ScenarioRunner(Engine& e) : engine_(e) {
  // The lambda captures this, so the runner must stay at its address while the default frame
  // function is in use.
  frame_ = [this] { engine_.runFrame(kFrameSeconds); };
  addBuiltinScenarioSteps(*this);
}

void ScenarioRunner::runFrames(long n) {
  for (long i = 0; i < n; ++i)
    frame_();
}

// Without a clock the time is rounded to whole frames: 0.5 s runs 30, 0.005 s runs none. With one,
// the frame that crosses the end still completes, so the wait can overshoot.
void ScenarioRunner::runFor(double seconds) {
  if (!clock_) {
    runFrames(std::lround(seconds / kFrameSeconds));
    return;
  }
  const double end = clock_() + seconds;
  while (clock_() < end)
    frame_();
}

// Rounds as runFor does. Without a clock only `frames` counts and `start` is ignored; with one it
// is the reverse.
bool ScenarioRunner::expired(double start, long frames, double limit) const {
  if (!clock_) return frames >= std::lround(limit / kFrameSeconds);
  return clock_() - start >= limit;
}

CondResult ScenarioRunner::evaluate(ScenarioContext& ctx, const StepArgs& condition) {
  if (condition.empty()) {
    ctx.expected = "a condition";
    ctx.found = "nothing";
    return CondResult::Error;
  }
  auto it = conditions_.find(condition[0]);
  if (it == conditions_.end()) {
    ctx.expected = "a known condition";
    ctx.found = "'" + condition[0] + "'";
    return CondResult::Error;
  }
  return it->second(ctx, StepArgs(condition.begin() + 1, condition.end()));
}

bool ScenarioRunner::readFile(const std::string& path, std::string& text, std::ostream& report) {
  // A FIFO or device would be read without end, and a huge file is no scenario.
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) {
    report << path << ": not a regular file\n";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) {
    report << path << ": larger than " << kMaxFileBytes << " bytes\n";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  text.resize(static_cast<std::size_t>(size));
  // A file that has shrunk since its size was taken gives a short read and is refused here.
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    report << path << ": cannot open the scenario file\n";
    return false;
  }
  return true;
}

bool ScenarioRunner::runFile(const std::string& path, std::ostream& report) {
  // Set ahead of the read so that an unreadable file counts as bad input; runText clears it.
  badInput_ = true;
  std::string text;
  if (!readFile(path, text, report)) return false;
  return runText(text, path, report);
}

bool ScenarioRunner::runText(const std::string& text, const std::string& name,
                             std::ostream& report) {
  // Goes before the first step, so that events the early steps cause are counted too.
  watchTraceCounts(engine_.trace(), text);
  badInput_ = false;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::vector<std::string> tokens;
    std::string error;
    // A fresh context for each line keeps one step's expected and found out of a later step's
    // report.
    ScenarioContext ctx{engine_, *this, {}, {}, false};
    bool ok = true;
    if (!tokenizeLine(line, tokens, error)) {
      ok = false;
      ctx.badInput = true;
      ctx.expected = "a well-formed line";
      ctx.found = error;
    } else if (tokens.empty()) {
      continue;
    } else if (auto it = steps_.find(tokens[0]); it == steps_.end()) {
      ok = false;
      ctx.badInput = true;
      ctx.expected = "a known step";
      ctx.found = "'" + tokens[0] + "'";
    } else {
      ok = it->second(ctx, StepArgs(tokens.begin() + 1, tokens.end()));
    }
    if (!ok) {
      badInput_ = ctx.badInput;
      report << name << ":" << lineNo << ": step failed: " << line << "\n"
             << "  expected: " << ctx.expected << "\n"
             << "  found:    " << ctx.found << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace engine
