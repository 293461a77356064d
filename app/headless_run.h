// The entry points of a run: headless (fixed frames of 1/60 s, a scenario or the bot) and the
// window (real time; headless when no window can open and none was insisted on).
#pragma once

#include "app/run_options.h"

namespace app {

int runHeadless(const RunOptions& opt);
int runWindow(const RunOptions& opt);

}  // namespace app
