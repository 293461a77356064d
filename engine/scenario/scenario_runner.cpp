#include "engine/scenario/scenario_runner.h"

#include <fstream>
#include <sstream>

#include "engine/scenario/builtin_steps.h"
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
  frame_ = [this] { engine_.runFrame(kFrameSeconds); };
  addBuiltinScenarioSteps(*this);
}

void ScenarioRunner::runFrames(long n) {
  for (long i = 0; i < n; ++i)
    frame_();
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

bool ScenarioRunner::runFile(const std::string& path, std::ostream& report) {
  std::ifstream in(path);
  if (!in) {
    report << path << ": cannot open the scenario file\n";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return runText(ss.str(), path, report);
}

bool ScenarioRunner::runText(const std::string& text, const std::string& name,
                             std::ostream& report) {
  watchTraceCounts(engine_.trace(), text);
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::vector<std::string> tokens;
    std::string error;
    ScenarioContext ctx{engine_, *this, {}, {}};
    bool ok = true;
    if (!tokenizeLine(line, tokens, error)) {
      ok = false;
      ctx.expected = "a well-formed line";
      ctx.found = error;
    } else if (tokens.empty()) {
      continue;
    } else if (auto it = steps_.find(tokens[0]); it == steps_.end()) {
      ok = false;
      ctx.expected = "a known step";
      ctx.found = "'" + tokens[0] + "'";
    } else {
      ok = it->second(ctx, StepArgs(tokens.begin() + 1, tokens.end()));
    }
    if (!ok) {
      report << name << ":" << lineNo << ": step failed: " << line << "\n"
             << "  expected: " << ctx.expected << "\n"
             << "  found:    " << ctx.found << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace engine
