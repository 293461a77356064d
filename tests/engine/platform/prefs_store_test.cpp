/*
 * Starts an engine on a preferences file holding plain text instead of a database, then checks
 * that one log entry is traced, that a later write can be read back and is traced, and that a
 * `.corrupt-1` file appears.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"

namespace {

TEST(PrefsStoreTest, GameStartsOnACorruptFileAndTracesWrites) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("prefs-store-" + std::to_string(getpid()));
  fs::remove_all(dir);
  std::string path = (dir / "prefs.db").string();
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << "not a database at all";
  engine::Engine e;
  engine::installPrefs(e, path);
  // Counted before the first frame, so the entry comes from `installPrefs` itself.
  EXPECT_EQ(e.trace().count("log"), 1u);
  e.runFrame();
  engine::PrefsStore::setInt("TotalLevels", 1);
  EXPECT_EQ(engine::PrefsStore::getInt("TotalLevels"), 1);
  EXPECT_EQ(e.trace().count("prefs", {{"key", "TotalLevels"}, {"type", "int"}, {"value", "1"}}),
            1u);
  EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
  fs::remove_all(dir);
}

}  // namespace
