// Running the game without a window: fixed frames of 1/60 s, or a scenario.
#pragma once

#include <cstdint>
#include <string>

#include "app/autoplay/autoplay_run.h"

namespace app {

struct RunOptions {
  bool headless = false;
  double seconds = 10;
  uint64_t seed = 0;
  std::string prefsPath;
  bool freshPrefs = false;
  std::string tracePath;
  std::string scenarioPath;
  bool quiet = false;
  bool window = false;   // a window or an error, never the headless fallback
  bool verbose = false;  // in the window: echo the trace as well
  int level = 0;         // 1-based; 0 starts at the loading screen
  bool skipIntro = false;
  autoplay::AutoplayOptions autoplay;
};

std::string defaultPrefsPath();
int runHeadless(const RunOptions& opt);
int runWindow(const RunOptions& opt);

}  // namespace app
