// The `trace KIND [key=value ...] count OP N` condition's query, and the watches that keep its
// counts over a whole run when the trace does not keep its events.
#pragma once

#include <string>
#include <vector>

#include "engine/core/trace.h"

namespace engine {

struct TraceCountQuery {
  std::string kind;
  Trace::Filters filters;
};

// Reads the condition's arguments after `trace`; false when they are not of that form.
bool parseTraceCount(const std::vector<std::string>& args, TraceCountQuery& out);
// Watches every well-formed trace count that `until` and `expect` lines of the scenario text ask
// for; lines that do not parse are left for the run to report.
void watchTraceCounts(Trace& trace, const std::string& scenarioText);

}  // namespace engine
