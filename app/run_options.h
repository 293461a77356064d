// What the command line asks of a run, for every entry point (headless, window, browser).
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
  std::string feedUrl;  // --feed: the cross-promotion feed instead of data/ads.json's
  autoplay::AutoplayOptions autoplay;
  std::string recordPath;  // --record: write a replay of this run
  std::string recordDir;   // --record-dir: a replay file per attempt of the bot
  std::string replayPath;  // --replay: play a recorded run again
};

// $XDG_DATA_HOME/commando/prefs.db, else ~/.local/share/commando/prefs.db.
std::string defaultPrefsPath();

}  // namespace app
