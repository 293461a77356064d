#include "app/game_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/autoplay_run.h"
#include "app/first_scene.h"
#include "app/replay_identity.h"
#include "app/run_recorder.h"
#include "app/run_replay.h"
#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/trace_count.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/scenario_steps.h"
#include "kits/adsdk/ad_platform.h"

namespace app {

namespace {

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

GameSession::~GameSession() {
  if (recorder_ && engine_) {
    std::string error;
    recorder_->finish(*engine_, error);
  }
  bot_.reset();
  engine_.reset();
  if (!tempPrefs_.empty()) removePrefsFile(tempPrefs_);
}

bool GameSession::openReplay() {
  replay_ = std::make_unique<RunReplay>();
  std::string error;
  if (!replay_->load(options_.replayPath, error)) {
    std::cerr << "commando: " << error << "\n";
    return false;
  }
  options_ = optionsOf(replay_->header(), options_);
  // The replay starts from the preferences the recording did, in a file of its own unless told
  // where: playing a run again must not touch the player's saved progress.
  if (options_.prefsPath.empty()) {
    static int count = 0;
    tempPrefs_ =
        (std::filesystem::temp_directory_path() /
         ("commando-replay-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".db"))
            .string();
    options_.prefsPath = tempPrefs_;
  }
  if (!replay_->writeStartingPrefs(options_.prefsPath, error)) {
    std::cerr << "commando: " << error << "\n";
    return false;
  }
  // Adverts close as they did in the recorded run.
  closesByItself_ = replay_->header().run == "headless";
  return true;
}

bool GameSession::startRecording() {
  recorder_ = std::make_unique<RunRecorder>();
  std::string error;
  if (!options_.recordDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options_.recordDir, ec);
  }
  if (recorder_->start(*engine_, recordingHeader(options_, kind_, *engine_), options_.recordPath,
                       error))
    return true;
  std::cerr << "commando: " << error << "\n";
  return false;
}

double GameSession::replayStep() const {
  return replay_ && !replay_->done() ? replay_->nextStep() : 0.0;
}

uint64_t GameSession::replayWatchFrom() const {
  return replay_ ? replay_->watchFrom() : 0;
}

bool GameSession::open() {
  closesByItself_ = kind_ == RunKind::Headless || !options_.scenarioPath.empty();
  if (!options_.replayPath.empty() && !openReplay()) {
    status_ = 2;
    return false;
  }
  const RunOptions& opt = options_;
  if (opt.freshPrefs && !replay_) removePrefsFile(opt.prefsPath);
  // Only headless runs hold background work to fixed frames; the window and the browser let it
  // arrive when it is ready (a recording notes when), and a replay when the recording says.
  engine_ = std::make_unique<engine::Engine>(
      engine::Engine::Config{opt.seed, kind_ == RunKind::Headless || replay_});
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
  game::installGame(e, game::GameSetup{opt.prefsPath, opt.feedUrl});
  // A person closes full-screen adverts in the window and the browser; headless runs, and a
  // scenario anywhere, let them close by themselves (or end them with a step), so one scenario
  // serves every kind of run.
  if (auto* ads = e.system<kits::AdPlatform>()) ads->closesByItself = closesByItself_;
  if (replay_) replay_->install(e);
  if ((!opt.recordPath.empty() || !opt.recordDir.empty()) && !startRecording()) {
    status_ = 2;
    return false;
  }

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
  if (replay_) {
    if (replay_->done()) return false;
    dt = replay_->nextStep();
    replay_->feedNext(e);
  }
  if (bot_) bot_->beforeFrame();
  e.runFrame(dt);
  if (recorder_) recorder_->frameDone(e, dt);
  if (replay_) {
    std::string error;
    if (!replay_->checkFrame(e, error)) {
      std::cerr << "commando: " << error << "\n";
      status_ = kDiverged;
      bot_.reset();
      return false;
    }
  }
  if (bot_) {
    bot_->afterFrame();
    if (!bot_->finished() && autoplay::personTookOver(e))
      bot_->handOver("the person at the screen took over");
  }
  recordAttempts();
  auto* device = e.system<engine::DeviceService>();
  const bool ended = replay_ && replay_->done();
  const bool quit = (device && device->quitRequested()) || ended;
  if (bot_ && quit && !bot_->finished())
    bot_->handOver(ended ? "the recording ended" : "the game quit");
  if (bot_ && bot_->finished()) {
    reportBot();
    // Handed over, the person plays on without the bot; otherwise the run is over.
    if (!bot_->handedOver() || quit) return false;
    bot_.reset();
  }
  return !quit;
}

// With --record-dir, each attempt the bot finished gets a replay file of the run up to its end,
// which a window replay shows from the attempt's start; the summary names it.
void GameSession::recordAttempts() {
  engine::Engine& e = *engine_;
  const bool gameplay = e.activeSceneIndex() == kGameplayScene;
  if (gameplay && !inGameplay_) attemptStart_ = e.time().frameCount;
  inGameplay_ = gameplay;
  if (!bot_ || !recorder_ || options_.recordDir.empty()) return;
  const auto& attempts = bot_->report().attempts;
  for (; attemptsRecorded_ < attempts.size(); ++attemptsRecorded_) {
    const autoplay::AttemptRecord& a = attempts[attemptsRecorded_];
    char name[64];
    std::snprintf(name, sizeof name, "attempt-%02zu-level-%d-%s.replay", attemptsRecorded_ + 1,
                  a.level, autoplay::resultName(a.result));
    const std::string path = (std::filesystem::path(options_.recordDir) / name).string();
    std::string error;
    if (recorder_->snapshot(e, path, attemptStart_, error))
      bot_->nameReplay(attemptsRecorded_, path);
    else
      std::cerr << "commando: " << error << "\n";
  }
}

void GameSession::reportBot() {
  if (reported_ || !bot_) return;
  reported_ = true;
  status_ = autoplay::reportAndExitStatus(*bot_, options_.autoplay, std::cout);
}

int GameSession::finish() {
  if (bot_ && !bot_->finished()) bot_->handOver("the run ended before the bot was done");
  reportBot();
  if (recorder_) {
    std::string error;
    if (!recorder_->finish(*engine_, error)) {
      std::cerr << "commando: " << error << "\n";
      if (status_ == 0) status_ = 2;
    }
  }
  if (replay_ && status_ != kDiverged && replay_->done())
    std::cerr << "commando: replayed " << replay_->frames() << " frames as recorded\n";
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
