#include "app/headless_run.h"

#include <cmath>

#include "app/game_session.h"

namespace app {

namespace {
constexpr double kStep = 1.0 / 60.0;
}  // namespace

int runHeadless(const RunOptions& opt) {
  GameSession session(opt, RunKind::Headless);
  if (!session.open()) return session.exitStatus();
  if (!opt.scenarioPath.empty()) return session.runScenario();
  session.begin();
  // The bot plays until it is done and a replay until its frames are; otherwise the run lasts
  // --seconds.
  const RunOptions& run = session.options();
  const long frames =
      run.autoplay.enabled || session.replaying() ? -1 : std::lround(run.seconds * 60.0);
  for (long i = 0; (frames < 0 || i < frames) && session.frame(kStep); ++i) {
  }
  return session.finish();
}

#ifndef COMMANDO_HAS_WINDOW
int runWindow(const RunOptions& opt) {
  return runHeadless(opt);
}
#endif

}  // namespace app
