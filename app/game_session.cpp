#include "app/game_session.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/autoplay_run.h"
#include "app/first_scene.h"
#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/trace_count.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/scenario_steps.h"
#include "kits/adsdk/ad_platform.h"

namespace app {

namespace {

constexpr int kStartupScene = 0;

void removePrefsFile(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"})
    std::filesystem::remove(path + suffix, ec);
}

}  // namespace

std::string defaultPrefsPath() {
  namespace fs = std::filesystem;
  fs::path base;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
    base = x;
  else if (const char* h = std::getenv("HOME"); h && *h)
    base = fs::path(h) / ".local" / "share";
  else
    base = fs::temp_directory_path();
  return (base / "commando" / "prefs.db").string();
}

GameSession::GameSession(RunOptions options, RunKind kind)
    : options_(std::move(options)), kind_(kind) {}

GameSession::~GameSession() = default;

bool GameSession::open() {
  const RunOptions& opt = options_;
  if (opt.freshPrefs) removePrefsFile(opt.prefsPath);
  // Only headless runs hold background work to fixed frames; the window and the browser let it
  // arrive when it is ready.
  engine_ = std::make_unique<engine::Engine>(
      engine::Engine::Config{opt.seed, kind_ == RunKind::Headless});
  engine::Engine& e = *engine_;
  // The file and the echo have the events, so a long session stays flat; a scenario's trace
  // counts are watched from the first event instead (a file that cannot be read is reported when
  // the scenario runs). The autoplay bot reads the kept events.
  if (std::string text; !opt.scenarioPath.empty()) {
    std::ostringstream unused;
    if (engine::ScenarioRunner::readFile(opt.scenarioPath, text, unused))
      engine::watchTraceCounts(e.trace(), text);
  }
  if (!opt.autoplay.enabled) e.trace().setKeepEvents(false);
  if (!opt.tracePath.empty() && !e.trace().openFile(opt.tracePath)) {
    std::cerr << "commando: cannot write the trace to " << opt.tracePath << "\n";
    status_ = 2;
    return false;
  }
  // Headless runs echo the trace unless told not to (a scenario reports instead); elsewhere only
  // when asked.
  const bool echo =
      kind_ == RunKind::Headless ? !opt.quiet && opt.scenarioPath.empty() : opt.verbose;
  if (echo)
    e.trace().setEcho([](const engine::TraceEvent& ev) { std::cout << ev.toJson() << "\n"; });
  game::installGame(e, game::GameSetup{opt.prefsPath});
  // A person closes full-screen adverts in the window and the browser; headless runs, and a
  // scenario anywhere, let them close by themselves (or end them with a step), so one scenario
  // serves every kind of run.
  if (auto* ads = e.system<kits::AdPlatform>())
    ads->closesByItself = kind_ == RunKind::Headless || !opt.scenarioPath.empty();

  if (opt.autoplay.enabled) {
    std::string error;
    bot_ = autoplay::makeBot(e, opt.autoplay, opt.seed, error);
    if (!bot_) {
      std::cerr << "commando: " << error << "\n";
      status_ = 2;
      return false;
    }
    // Headless the bot says how each attempt went as it goes; in real time the screen shows it.
    if (kind_ == RunKind::Headless)
      bot_->onProgress = [](const std::string& line) { std::cerr << line << "\n"; };
  }
  return true;
}

void GameSession::begin() {
  // The bot plays from the start-up screen, as a player who just started the game.
  engine_->loadSceneNow(bot_ ? kStartupScene : firstScene(*engine_, options_));
}

bool GameSession::frame(double dt) {
  engine::Engine& e = *engine_;
  if (bot_) bot_->beforeFrame();
  e.runFrame(dt);
  if (bot_) {
    bot_->afterFrame();
    if (!bot_->finished() && autoplay::personTookOver(e))
      bot_->handOver("the person at the screen took over");
  }
  auto* device = e.system<engine::DeviceService>();
  const bool quit = device && device->quitRequested();
  if (bot_ && quit && !bot_->finished()) bot_->handOver("the game quit");
  if (bot_ && bot_->finished()) {
    reportBot();
    // Handed over, the person plays on without the bot; otherwise the run is over.
    if (!bot_->handedOver() || quit) return false;
    bot_.reset();
  }
  return !quit;
}

void GameSession::reportBot() {
  if (reported_ || !bot_) return;
  reported_ = true;
  status_ = autoplay::reportAndExitStatus(*bot_, options_.autoplay, std::cout);
}

int GameSession::finish() {
  if (bot_ && !bot_->finished()) bot_->handOver("the run ended before the bot was done");
  reportBot();
  return status_ = withOutputs(status_);
}

int GameSession::withOutputs(int status) const {
  if (!engine_ || !engine_->trace().fileFailed()) return status;
  // A trace with events missing must not pass for a whole one.
  std::cerr << "commando: could not write the whole trace to " << options_.tracePath
            << " (is the disk full?)\n";
  return status == 0 ? 1 : status;
}

int GameSession::runScenario(const std::function<void(engine::ScenarioRunner&)>& prepare) {
  engine::ScenarioRunner runner(*engine_);
  game::addGameScenarioSteps(runner);
  if (prepare) prepare(runner);
  engine_->loadSceneNow(kStartupScene);
  const bool ok = runner.runFile(options_.scenarioPath, std::cerr);
  std::cout << (ok ? "scenario passed: " : "scenario FAILED: ") << options_.scenarioPath << "\n";
  // A file that is not a scenario is a usage error, like a bad option.
  if (!ok && runner.badInput()) return status_ = 2;
  return status_ = withOutputs(ok ? 0 : 1);
}

}  // namespace app
