/*
 * Fills a replay's header from the run about to start, and later decides whether this game can
 * play a given replay. recordingHeader and sameBuildAndContent both take the data folder's state
 * from contentHashes, so unchanged files compare equal. optionsOf goes the other way and puts the
 * recorded seed, start and autoplay settings back into run options.
 */
#include "app/replay_identity.h"

#include <algorithm>
#include <filesystem>

#include "app/build_version.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"
#include "game/content/data_file.h"

namespace app {

namespace {

const char* runName(RunKind kind) {
  switch (kind) {
    case RunKind::Headless:
      return "headless";
    case RunKind::Window:
      return "window";
    case RunKind::Browser:
      return "browser";
  }
  return "headless";
}

const char* kindName(engine::PrefKind kind) {
  switch (kind) {
    case engine::PrefKind::Int:
      return "int";
    case engine::PrefKind::Float:
      return "float";
    case engine::PrefKind::Text:
      return "text";
  }
  return "text";
}

// Every JSON file of the data folder, by name, with a hash of its bytes.
std::vector<std::pair<std::string, uint64_t>> contentHashes() {
  namespace fs = std::filesystem;
  std::vector<std::pair<std::string, uint64_t>> out;
  const fs::path dir = fs::path(game::dataPath("levels.json")).parent_path();
  std::error_code ec;
  // With ec passed, a folder that cannot be opened makes the loop run zero times instead of
  // throwing, and the list stays empty.
  for (const fs::directory_entry& f : fs::directory_iterator(dir, ec)) {
    if (f.path().extension() != ".json") continue;
    std::string bytes;
    // An unreadable file hashes as empty: the game itself refuses to start on it.
    readFileBytes(f.path().string(), bytes, std::size_t{64} << 20);
    out.emplace_back(f.path().filename().string(), hashBytes(bytes));
  }
  // Directory order is unspecified; sorting by name gives the same folder the same header each
  // time.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

ReplayHeader recordingHeader(const RunOptions& options, RunKind kind, engine::Engine& e) {
  ReplayHeader h;
  h.version = buildVersion();
  h.content = contentHashes();
  h.seed = options.seed;
  h.run = runName(kind);
  h.level = options.level;
  h.skipIntro = options.skipIntro;
  h.autoplay = options.autoplay.enabled;
  h.levels = options.autoplay.levels;
  h.attempts = options.autoplay.attempts;
  // Without the preferences service the header simply lists no preferences.
  if (auto* prefs = e.system<engine::PrefsService>())
    for (const engine::PrefsDatabase::Entry& entry : prefs->db().entries())
      h.prefs.push_back({kindName(entry.kind), entry.key, entry.value});
  return h;
}

bool sameBuildAndContent(const ReplayHeader& recorded, std::string& why) {
  if (recorded.version != buildVersion()) {
    why = "it was recorded by version " + recorded.version + " of the game, this is version " +
          buildVersion();
    return false;
  }
  const auto here = contentHashes();
  // Named copies: a lambda may not capture a structured binding in Clang 14 (the browser build).
  for (const auto& entry : recorded.content) {
    const std::string& file = entry.first;
    const auto& hash = entry.second;
    auto it =
        std::find_if(here.begin(), here.end(), [&](const auto& h) { return h.first == file; });
    if (it == here.end()) {
      why = "it was recorded with content file " + file + ", which this game does not have";
      return false;
    }
    if (it->second != hash) {
      why = "it was recorded with other content: " + file + " differs";
      return false;
    }
  }
  // The loop above visits recorded files only, so this one finds those that exist here alone. With
  // a.json recorded and a.json and b.json here, the first loop passes and b.json is refused now.
  for (const auto& entry : here) {
    const std::string& file = entry.first;
    if (std::none_of(recorded.content.begin(), recorded.content.end(),
                     [&](const auto& r) { return r.first == file; })) {
      why = "it was recorded without content file " + file;
      return false;
    }
  }
  return true;
}

// options is the caller's copy, so fields set by no line here, such as the paths and quiet, keep
// their values. The recorded run kind and preferences are not applied here.
RunOptions optionsOf(const ReplayHeader& recorded, RunOptions options) {
  options.seed = recorded.seed;
  options.level = recorded.level;
  options.skipIntro = recorded.skipIntro;
  options.autoplay.enabled = recorded.autoplay;
  options.autoplay.levels = recorded.levels;
  options.autoplay.attempts = recorded.attempts;
  return options;
}

}  // namespace app
