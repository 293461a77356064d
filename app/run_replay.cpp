/*
 * Plays a loaded recording back one frame at a time. Frames are stored as runs that share a step:
 * run_ and inRun_ locate the next frame, played_ counts those fed so far. For each frame the
 * caller reads nextStep(), calls feedNext(), runs the engine and then calls checkFrame(), which
 * looks for digests at played_.
 */
#include "app/run_replay.h"

#include <charconv>
#include <filesystem>

#include "app/replay_identity.h"
#include "engine/core/engine.h"
#include "engine/core/state_digest.h"
#include "engine/input/input_system.h"
#include "engine/platform/prefs_database.h"

namespace app {

namespace {
// A replay of a day's play is far below this; more is not a replay file.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;
}  // namespace

bool RunReplay::load(const std::string& path, std::string& error) {
  std::string text;
  if (!readFileBytes(path, text, kMaxFileBytes)) {
    error = "cannot read " + path + " (or it is over 1 GiB, which no replay is)";
    return false;
  }
  std::string why;
  if (!parseReplay(text, file_, why)) {
    // Relies on the parser's messages starting with "line "; substr throws on a text shorter than
    // five characters.
    error = path + ":" + why.substr(5);  // "line N: ..." becomes "FILE:N: ..."
    return false;
  }
  if (!sameBuildAndContent(file_.header, why)) {
    error = "cannot replay " + path + ": " + why;
    return false;
  }
  return true;
}

bool RunReplay::writeStartingPrefs(const std::string& path, std::string& error) const {
  std::error_code ec;
  // The side files go too, as a write-ahead log left behind belongs to the old database. A file
  // that does not exist is fine, so ec is not looked at.
  for (const char* suffix : {"", "-wal", "-shm"})
    std::filesystem::remove(path + suffix, ec);
  std::string problem;
  auto db = engine::PrefsDatabase::open(path, [&](std::string_view line) { problem = line; });
  if (db->path().empty()) {
    error = "cannot write the preferences file " + path + (problem.empty() ? "" : ": " + problem);
    return false;
  }
  for (const ReplayPref& p : file_.header.prefs) {
    if (p.kind == "int") {
      int32_t v = 0;
      std::from_chars(p.value.data(), p.value.data() + p.value.size(), v);
      db->setInt(p.key, v);
    } else if (p.kind == "float") {
      float v = 0;
      std::from_chars(p.value.data(), p.value.data() + p.value.size(), v);
      db->setFloat(p.key, v);
    } else {
      db->setString(p.key, p.value);
    }
  }
  return true;
}

void RunReplay::install(engine::Engine& e) const {
  e.arrivals().setSchedule(file_.arrivals);
}

void RunReplay::feedNext(engine::Engine& e) {
  // Needs done() to be false, since run_ is not checked against the end.
  const ReplayFrame& run = file_.frames[run_];
  // A run's input belongs to its first frame: in a run of 3, the other two frames are fed nothing.
  if (inRun_ == 0)
    if (auto* input = e.system<engine::InputSystem>())
      for (const engine::InputEvent& ev : run.input)
        input->feed(ev);
  ++played_;
  if (++inRun_ == run.count) {
    ++run_;
    inRun_ = 0;
  }
}

bool RunReplay::checkFrame(engine::Engine& e, std::string& error) {
  while (nextCheck_ < file_.checks.size() && file_.checks[nextCheck_].frame < played_)
    ++nextCheck_;
  bool same = true;
  // Several digests may name the same frame, and then all of them must match.
  for (; nextCheck_ < file_.checks.size() && file_.checks[nextCheck_].frame == played_;
       ++nextCheck_)
    same = same && engine::stateDigest(e) == file_.checks[nextCheck_].digest;
  if (same) return true;
  error = "the replay went another way than the recording at frame " + std::to_string(played_) +
          ": the game's state differs";
  return false;
}

}  // namespace app
