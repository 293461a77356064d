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
  autoplay::AutoplayOptions autoplay;
};

std::string defaultPrefsPath();
int runHeadless(const RunOptions& opt);
int runWindow(const RunOptions& opt);

}  // namespace app
