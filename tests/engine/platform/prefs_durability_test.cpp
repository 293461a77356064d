// Kills a writing process at random moments and checks that every write it saw return survived.
#include <gtest/gtest.h>
#include <signal.h>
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
  return "r" + std::to_string(round) + "k" + std::to_string(i);
}

// Runs in the forked child until it is killed; reports each index whose set has returned.
[[noreturn]] void writeUntilKilled(const std::string& path, int round, int reportFd) {
  auto prefs = PrefsDatabase::open(path, {});
  for (int32_t i = 0; i < (1 << 20); ++i) {
    prefs->setInt(keyFor(round, i), i);
    if (write(reportFd, &i, sizeof i) != sizeof i) break;
  }
  _exit(0);
}

// Index of the last complete report, or -1 when the child reported nothing.
int32_t lastReported(int readFd) {
  std::vector<char> bytes;
  char buf[4096];
  ssize_t n;
  while ((n = read(readFd, buf, sizeof buf)) > 0)
    bytes.insert(bytes.end(), buf, buf + n);
  const std::size_t complete = bytes.size() / sizeof(int32_t);
  if (complete == 0) return -1;
  int32_t last;
  std::memcpy(&last, bytes.data() + (complete - 1) * sizeof(int32_t), sizeof last);
  EXPECT_EQ(last, static_cast<int32_t>(complete) - 1);
  return last;
}

TEST(PrefsDurability, EveryReturnedWriteSurvivesSigkill) {
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.file("prefs.db");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  // Mostly kills mid-stream; a few land during open, including before the file is set up.
  std::uniform_int_distribution<int> delayUs(0, 15000);

  std::vector<int32_t> last;
  for (int round = 0; round < 30; ++round) {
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
    last.push_back(lastReported(fds[0]));
    close(fds[0]);

    std::vector<std::string> log;
    auto prefs = PrefsDatabase::open(path, [&](std::string_view l) { log.emplace_back(l); });
    ASSERT_TRUE(log.empty()) << "round " << round << ": " << log.front();
    ASSERT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
    for (int r = 0; r <= round; ++r) {
      for (int32_t i = 0; i <= last[r]; ++i) {
        ASSERT_EQ(prefs->getInt(keyFor(r, i), -1), i)
            << "round " << round << " key " << keyFor(r, i);
      }
    }
  }
  int32_t total = 0;
  for (int32_t l : last)
    total += l + 1;
  // The kills must have hit a writing child, not just an opening one.
  EXPECT_GT(total, 100);
}

}  // namespace
}  // namespace engine
