// The game executable: the window when a display is there, or headless runs (a fixed number of
// seconds or a scenario file) with a trace.
#include <CLI/CLI.hpp>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/first_scene.h"
#include "app/headless_run.h"
#include "app/option_checks.h"
#include "game/scenes/game_setup.h"

// Declares the options together with their checks and conflicts, so that a bad combination already
// ends at the parse, then checks the content and the level, and only then picks the window or a
// headless run. Bad options or content return 2 before any session exists; after that the status
// is the run's own.
int main(int argc, char** argv) {
  app::RunOptions opt;
  CLI::App cli{"Commando, a first-person shooter"};
  cli.add_flag("--headless", opt.headless, "run without a window (deterministic fixed-step loop)");
  cli.add_option("--seconds", opt.seconds, "headless: run this many seconds of real time")
      ->check(app::secondsCheck());
  cli.add_option("--seed", opt.seed, "seed of the random source")
      ->check(app::wholeNumberCheck(0, LLONG_MAX));
  cli.add_option("--prefs", opt.prefsPath, "preferences file (default: in the user's data folder)");
  cli.add_flag("--fresh-prefs", opt.freshPrefs, "start from an empty preferences file");
  cli.add_option("--trace", opt.tracePath, "write the trace (one JSON object a line) to FILE");
  cli.add_option("--scenario", opt.scenarioPath, "run a scenario file; exit 0 only if it holds")
      ->check(CLI::ExistingFile);
  cli.add_flag("--quiet", opt.quiet, "do not echo the trace to standard output");
  auto* window = cli.add_flag("--window", opt.window,
                              "open the window (also for --scenario); fail without a display");
  cli.add_flag("--verbose", opt.verbose, "in the window: echo the trace to standard output");
  // Zero cannot be typed here, which leaves it free to mean that no level was chosen. The real
  // upper limit depends on the content and is checked after the parse.
  auto* level = cli.add_option("--level", opt.level,
                               "start in level N's gameplay (N from 1, as on the level list)")
                    ->check(app::wholeNumberCheck(1, INT_MAX));
  auto* skip = cli.add_flag("--skip-intro", opt.skipIntro, "start at the menu");
  auto* feed = cli.add_option("--feed", opt.feedUrl,
                              "cross-promotion feed address in place of data/ads.json's")
                   ->check(app::webAddressCheck());
  // An exclusion works whichever of the two options comes first on the command line. One given by
  // name looks that option up at once, so it has to stand after the option's declaration.
  window->excludes("--headless");
  level->excludes("--scenario");
  skip->excludes("--scenario");
  cli.add_flag("--autoplay", opt.autoplay.enabled, "the bot plays the campaign (or --levels)")
      ->excludes("--scenario")
      ->excludes("--level");
  cli.add_option("--levels", opt.autoplay.levels, "autoplay: the levels to play, e.g. 3 or 0-4");
  cli.add_option("--attempts", opt.autoplay.attempts, "autoplay: attempts per level (default 3)")
      ->check(app::wholeNumberCheck(1, app::kMaxAttempts));
  cli.add_option("--summary", opt.autoplay.summaryPath, "autoplay: write the summary as JSON");
  auto* record = cli.add_option("--record", opt.recordPath, "write a replay of this run to FILE");
  auto* recordDir =
      cli.add_option("--record-dir", opt.recordDir,
                     "autoplay: a replay file per attempt in DIR, named in the summary");
  // This goes one way: --autoplay works without a directory. Because --autoplay excludes
  // --scenario and --level, --record-dir cannot be combined with them either.
  recordDir->needs("--autoplay");
  auto* replay = cli.add_option("--replay", opt.replayPath,
                                "play a recorded run again (headless, or in the --window)")
                     ->check(CLI::ExistingFile);
  record->excludes("--scenario");
  // A recording names no feed; its replay asks data/ads.json's again.
  feed->excludes("--record")->excludes("--record-dir");
  // The session takes a replay's options from the recording's header, so options that would set up
  // a different run are refused rather than ignored.
  for (const char* other : {"--record", "--record-dir", "--scenario", "--autoplay", "--level",
                            "--skip-intro", "--seed", "--fresh-prefs", "--seconds", "--feed"})
    replay->excludes(other);
  try {
    // The declarations above only bind to the fields of opt; the command line's values arrive
    // here, so nothing before this may depend on them.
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
  // Runs after the content check, because the level is judged against that same content.
  if (std::string error; !app::checkLevelOption(opt.level, error)) {
    std::cerr << "commando: " << error << "\n";
    return 2;
  }
  // A replay keeps its preferences in a file of its own unless told where.
  if (opt.prefsPath.empty() && opt.replayPath.empty()) opt.prefsPath = app::defaultPrefsPath();
  // With no options a window is wanted; --scenario or --replay alone runs headless, and adding
  // --window to either brings the window back.
  const bool wantWindow =
      opt.window || (!opt.headless && opt.scenarioPath.empty() && opt.replayPath.empty());
  if (!wantWindow) return app::runHeadless(opt);
#ifdef COMMANDO_HAS_WINDOW
  // An explicit --window skips the display test, so a missing display is left for runWindow to
  // deal with instead of quietly becoming a headless run.
  if (opt.window || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
    return app::runWindow(opt);
  std::cerr << "commando: no display, so no window: running headless for " << opt.seconds
            << " s (for the window run it on a desktop, or as xvfb-run scripts/run-game.sh)\n";
#else
  if (opt.window) {
    std::cerr << "commando: this build has no window (configured with COMMANDO_WINDOW=OFF)\n";
    return 2;
  }
  std::cerr << "commando: this build has no window: running headless for " << opt.seconds << " s\n";
#endif
  // A headless run echoes its trace by default, but here a window was expected, so the window's
  // rule is kept: no echo without --verbose, and --quiet wins when both are given.
  opt.quiet = opt.quiet || !opt.verbose;
  return app::runHeadless(opt);
}
