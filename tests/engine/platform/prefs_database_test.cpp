#include "engine/platform/prefs_database.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct PrefsFile : ::testing::Test {
  fs::path dir;
  std::string path;
  std::vector<std::string> logs;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("prefs-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    path = (dir / "sub" / "prefs.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  std::unique_ptr<PrefsDatabase> open() {
    return PrefsDatabase::open(path, [this](std::string_view l) { logs.emplace_back(l); });
  }
};

TEST(PrefsSemantics, ReadsAndWritesByKind) {
  auto db = PrefsDatabase::openInMemory();
  db->setInt("TotalLevels", 3);
  db->setFloat("SensAim", 6.25f);
  db->setString("Tutorial", "NotDone");
  db->setInt("", 9);
  db->setString("it's \"odd\" ünï", "x'); DROP TABLE prefs; --");
  struct Case {
    const char* what;
    bool ok;
  } cases[] = {
      {"int reads back", db->getInt("TotalLevels") == 3},
      {"absent int reads 0", db->getInt("nope") == 0},
      {"absent int with fallback", db->getInt("nope", 7) == 7},
      {"absent float reads 0", db->getFloat("nope") == 0.f},
      {"absent text reads empty", db->getString("nope").empty()},
      {"float reads back", db->getFloat("SensAim") == 6.25f},
      {"text reads back", db->getString("Tutorial") == "NotDone"},
      {"int key read as float gives fallback", db->getFloat("TotalLevels") == 0.f},
      {"float key read as int gives fallback", db->getInt("SensAim", -1) == -1},
      {"text key read as int gives 0", db->getInt("Tutorial") == 0},
      {"empty key", db->getInt("") == 9},
      {"odd key and value", db->getString("it's \"odd\" ünï") == "x'); DROP TABLE prefs; --"},
      {"hasKey for every kind",
       db->hasKey("TotalLevels") && db->hasKey("SensAim") && db->hasKey("Tutorial")},
      {"reads do not create keys", !db->hasKey("nope")},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(c.ok) << c.what;
  db->setString("TotalLevels", "3");  // a write replaces the kind
  EXPECT_EQ(db->getInt("TotalLevels"), 0);
  EXPECT_EQ(db->getString("TotalLevels"), "3");
  std::vector<std::string> seen;
  db->setWriteObserver([&](std::string_view k, PrefKind, std::string_view v) {
    seen.push_back(std::string(k) + "=" + std::string(v));
  });
  db->setFloat("SensAim", 0.1f);
  db->setInt("TotalCash", -5);
  EXPECT_EQ(seen, (std::vector<std::string>{"SensAim=0.1", "TotalCash=-5"}));
}

TEST_F(PrefsFile, PersistsAcrossReopen) {
  {
    auto db = open();
    db->setInt("TotalCash", 115);
    db->setFloat("SensAim", 3.f);
  }
  auto db = open();
  EXPECT_EQ(db->getInt("TotalCash"), 115);
  EXPECT_EQ(db->getFloat("SensAim"), 3.f);
  EXPECT_TRUE(logs.empty());
  EXPECT_EQ(db->path(), path);
}

TEST_F(PrefsFile, CorruptFileIsMovedAsideAndStoreStartsEmpty) {
  struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"garbage", std::string(4096, 'x')},
      {"foreign table", ""},  // filled below with a valid SQLite file of another shape
  };
  for (auto& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(fs::path(path).parent_path());
    if (std::string(c.name) == "foreign table") {
      std::string cmd = "python3 -c \"import sqlite3; c=sqlite3.connect('" + path +
                        "'); c.execute('create table prefs (a int)'); c.commit()\"";
      ASSERT_EQ(std::system(cmd.c_str()), 0);
    } else {
      std::ofstream(path, std::ios::binary) << c.bytes;
    }
    std::string original;
    {
      std::ifstream in(path, std::ios::binary);
      original.assign(std::istreambuf_iterator<char>(in), {});
    }
    logs.clear();
    auto db = open();
    EXPECT_EQ(logs.size(), 1u) << c.name;
    EXPECT_FALSE(db->hasKey("anything"));
    db->setInt("TotalLevels", 2);
    EXPECT_EQ(db->getInt("TotalLevels"), 2);
    std::string aside = path + ".corrupt-1";
    ASSERT_TRUE(fs::exists(aside)) << c.name;
    std::ifstream in(aside, std::ios::binary);
    std::string moved(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(moved, original) << c.name;
  }
}

// A child writes keys in a loop and reports each returned write; it is killed at random moments.
// Every reported write must be there after reopening, and the file must open cleanly.
TEST_F(PrefsFile, WritesThatReturnedSurviveSigkill) {
  std::mt19937 rng(1234);
  int next = 0;
  for (int round = 0; round < 30; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      auto db = PrefsDatabase::open(path, {});
      for (int i = next;; ++i) {
        db->setInt("k" + std::to_string(i), i);
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
    }
    close(fds[1]);
    // Kill only once the child is writing, so a loaded machine still kills mid-stream.
    int last = -1, v;
    if (read(fds[0], &v, sizeof v) == sizeof v) last = v;
    usleep(std::uniform_int_distribution<int>(0, 30000)(rng));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    while (read(fds[0], &v, sizeof v) == sizeof v)
      last = v;
    close(fds[0]);
    logs.clear();
    auto db = open();
    EXPECT_TRUE(logs.empty()) << "round " << round << ": " << (logs.empty() ? "" : logs[0]);
    for (int i = 0; i <= last; ++i)
      ASSERT_EQ(db->getInt("k" + std::to_string(i), -1), i) << "round " << round;
    next = last + 1;
  }
  EXPECT_GT(next, 30);
  EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

}  // namespace

#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"

namespace {

TEST_F(PrefsFile, GameStartsOnACorruptFileAndTracesWrites) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << "not a database at all";
  engine::Engine e;
  engine::installPrefs(e, path);
  EXPECT_EQ(e.trace().count("log"), 1u);
  e.runFrame();
  engine::PrefsStore::setInt("TotalLevels", 1);
  EXPECT_EQ(engine::PrefsStore::getInt("TotalLevels"), 1);
  EXPECT_EQ(e.trace().count("prefs", {{"key", "TotalLevels"}, {"type", "int"}, {"value", "1"}}),
            1u);
  EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
}

}  // namespace
