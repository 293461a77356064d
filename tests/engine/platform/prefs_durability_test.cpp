// Kills a writing process at random moments and checks that every write it saw return survived.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/prefs_database.h"
#include "tests/engine/platform/temp_dir.h"

namespace engine {
namespace {

std::string keyFor(int round, int32_t i) {
  return std::string("r").append(std::to_string(round)).append("k").append(std::to_string(i));
}

// Marks an index committed by the writer thread, after its set had returned.
constexpr int32_t kLateBit = 1 << 30;

// Runs in the forked child until it is killed; reports each index once its write is committed:
// when the set returns true, or from the store's writer thread for one that had to wait.
[[noreturn]] void writeUntilKilled(const std::string& path, int round, int reportFd) {
  auto prefs = PrefsDatabase::open(path, {});
  prefs->setCommitObserver([reportFd](std::string_view key) {
    const int32_t i = std::stoi(std::string(key.substr(key.find('k') + 1))) | kLateBit;
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(1);
  });
  for (int32_t i = 0; i < (1 << 20); ++i) {
    if (prefs->setInt(keyFor(round, i), i) && write(reportFd, &i, sizeof i) != sizeof i) break;
  }
  _exit(0);
}

// Every index the child reported as committed (4-byte writes to a pipe arrive whole).
std::vector<int32_t> reported(int readFd) {
  std::vector<char> bytes;
  char buf[4096];
  ssize_t n;
  while ((n = read(readFd, buf, sizeof buf)) > 0)
    bytes.insert(bytes.end(), buf, buf + n);
  std::vector<int32_t> out(bytes.size() / sizeof(int32_t));
  if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(int32_t));
  return out;
}

// Takes and drops the file's write lock at random, as another program would, until killed.
[[noreturn]] void lockUntilKilled(const std::string& path, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> holdUs(0, 30000);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) _exit(1);
  sqlite3_busy_timeout(db, 1000);
  for (;;) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::this_thread::sleep_for(std::chrono::microseconds(holdUs(rng)));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    std::this_thread::sleep_for(std::chrono::microseconds(holdUs(rng) / 3));
  }
}

// Kills writing children at random moments (with another program taking the lock now and then
// when `contended`) and checks that every write a child saw committed survived.
void killRounds(int rounds, int maxDelayUs, bool contended) {
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.file("prefs.db");
  if (contended) PrefsDatabase::open(path, {});  // the locker needs a file to lock
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, maxDelayUs);

  std::vector<std::vector<int32_t>> acked;
  std::size_t total = 0;
  std::size_t late = 0;
  // Under contention, rounds go on (up to four times as many) until some write has waited for the
  // lock: on a loaded machine the kills can keep landing before any does.
  for (int round = 0; round < rounds || (contended && late == 0 && round < 4 * rounds); ++round) {
    pid_t locker = -1;
    if (contended) {
      locker = fork();
      ASSERT_GE(locker, 0);
      if (locker == 0) lockUntilKilled(path, seed + static_cast<unsigned>(round));
    }
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      writeUntilKilled(path, round, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    if (locker > 0) {
      kill(locker, SIGKILL);
      waitpid(locker, &status, 0);
    }
    acked.push_back(reported(fds[0]));
    total += acked.back().size();
    for (int32_t& i : acked.back()) {
      late += (i & kLateBit) ? 1 : 0;
      i &= ~kLateBit;
    }
    close(fds[0]);

    std::vector<std::string> log;
    auto prefs = PrefsDatabase::open(path, [&](std::string_view l) { log.emplace_back(l); });
    ASSERT_TRUE(log.empty()) << "round " << round << ": " << log.front();
    ASSERT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
    for (int r = 0; r <= round; ++r) {
      for (int32_t i : acked[static_cast<std::size_t>(r)]) {
        ASSERT_EQ(prefs->getInt(keyFor(r, i), -1), i)
            << "round " << round << " key " << keyFor(r, i);
      }
    }
  }
  // The kills must have hit a writing child, not just an opening one.
  EXPECT_GT(total, 100u);
  // Under contention some writes must have waited for the lock and been committed later.
  if (contended) {
    EXPECT_GT(late, 0u);
  }
}

TEST(PrefsDurability, EveryCommittedWriteSurvivesSigkill) {
  // Mostly kills mid-stream; a few land during open, including before the file is set up.
  killRounds(30, 15000, false);
}

TEST(PrefsDurability, EveryCommittedWriteSurvivesSigkillWhileAnotherProgramTakesTheLock) {
  killRounds(15, 100000, true);
}

}  // namespace
}  // namespace engine
