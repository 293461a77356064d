// The game executable: the window when a display is there, or headless runs (a fixed number of
// seconds or a scenario file) with a trace.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/headless_run.h"
#include "app/option_checks.h"
#include "game/scenes/game_setup.h"

int main(int argc, char** argv) {
  app::RunOptions opt;
  CLI::App cli{"Commando, a first-person shooter"};
  cli.add_flag("--headless", opt.headless, "run without a window (deterministic fixed-step loop)");
  cli.add_option("--seconds", opt.seconds, "headless: run this many seconds of real time")
      ->check(app::secondsCheck());
  cli.add_option("--seed", opt.seed, "seed of the random source");
  cli.add_option("--prefs", opt.prefsPath, "preferences file (default: in the user's data folder)");
  cli.add_flag("--fresh-prefs", opt.freshPrefs, "start from an empty preferences file");
  cli.add_option("--trace", opt.tracePath, "write the trace (one JSON object a line) to FILE");
  cli.add_option("--scenario", opt.scenarioPath, "run a scenario file; exit 0 only if it holds")
      ->check(CLI::ExistingFile);
  cli.add_flag("--quiet", opt.quiet, "do not echo the trace to standard output");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version exit 0; any bad option or value is a usage error.
    const int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }

  if (std::string error; !game::checkGameContent(error)) {
    std::cerr << "commando: bad game content: " << error << "\n";
    return 2;
  }
  if (opt.prefsPath.empty()) opt.prefsPath = app::defaultPrefsPath();
  if (!opt.headless && opt.scenarioPath.empty()) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
#ifdef COMMANDO_HAS_WINDOW
      return app::runWindow(opt);
#else
      std::cerr << "this build has no window; running headless\n";
#endif
    }
    opt.headless = true;
  }
  return app::runHeadless(opt);
}
