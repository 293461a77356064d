/*
 * Reads trace count conditions, both from a condition's arguments and ahead of a run from the
 * scenario text, so that the trace is told in advance which events to count.
 */
#include "engine/scenario/trace_count.h"

#include <sstream>

#include "engine/scenario/tokens.h"

namespace engine {

bool parseTraceCount(const std::vector<std::string>& a, TraceCountQuery& out) {
  // The form is recognised from its end: in `spawn kind=enemy count >= 3` the word `count` is
  // third from last. The operator and number are not checked here.
  if (a.size() < 4 || a[a.size() - 3] != "count") return false;
  out.kind = a[0];
  out.filters.clear();
  for (size_t i = 1; i + 3 < a.size(); ++i) {
    // Splits at the first '=', so a value may itself contain one.
    const size_t eq = a[i].find('=');
    if (eq == std::string::npos) return false;
    out.filters.emplace_back(a[i].substr(0, eq), a[i].substr(eq + 1));
  }
  return true;
}

void watchTraceCounts(Trace& trace, const std::string& scenarioText) {
  std::istringstream in(scenarioText);
  std::string line, error;
  std::vector<std::string> tokens;
  while (std::getline(in, line)) {
    if (!tokenizeLine(line, tokens, error) || tokens.size() < 2) continue;
    if ((tokens[0] != "until" && tokens[0] != "expect") || tokens[1] != "trace") continue;
    std::vector<std::string> args(tokens.begin() + 2, tokens.end());
    // `until` may end in `within SECONDS`.
    if (tokens[0] == "until" && args.size() >= 2 && args[args.size() - 2] == "within")
      args.resize(args.size() - 2);
    TraceCountQuery q;
    if (parseTraceCount(args, q)) trace.watch(q.kind, q.filters);
  }
}

}  // namespace engine
