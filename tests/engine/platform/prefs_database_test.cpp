/*
 * Checks PrefsDatabase through its public calls, with stores in memory and SQLite files in
 * temporary folders. Tables of cases pair a function that writes a setting or prepares a file with
 * what must hold afterwards. To prove that a value reached the disk, a test closes one store and
 * opens the same path again, or reads the file over a plain SQLite connection. Such connections
 * also play the other program that holds a lock. A store that cannot use its file shows an empty
 * path() and keeps the run's settings in memory, and the log lines gathered along the way tell
 * which route was taken.
 */
#include "engine/platform/prefs_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/platform/temp_dir.h"

namespace engine {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

struct LogLines {
  std::vector<std::string> lines;
  // The returned function keeps a pointer to this object, so the collector must stay in place and
  // outlive the store. Tests declare it before the store because closing a store can log too.
  PrefsDatabase::Logger logger() {
    return [this](std::string_view line) { lines.emplace_back(line); };
  }
};

// What a key should read back as: the value of the kind it holds, fallbacks for the other kinds.
struct ReadCase {
  const char* name;
  std::function<void(PrefsDatabase&)> write;
  std::string key;
  bool has;
  // At most one of the three optionals is set. An empty one means the getter of that kind must
  // return its fallback: for the text "Ana", getInt gives 0, or -7 when -7 is passed.
  std::optional<int32_t> asInt;
  std::optional<float> asFloat;
  std::optional<std::string> asText;
};

// NaN compares unequal even to itself, so two NaNs are counted as the same here; a plain == would
// fail the NaN case although the value came back properly.
bool sameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || a == b;
}

// The length is given because building a string from the bare literal would stop at the NUL and
// leave just "a".
const std::string kNulKey("a\0b", 3);
const std::string kNulText("x\0y", 3);
// Quotes and a whole statement inside a key: pasted into SQL text it would end the literal early,
// so it must be treated purely as data.
const std::string kNastyKey = "it's \"q\"; DROP TABLE prefs;--";

std::vector<ReadCase> readCases() {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // The smallest positive float, which any rounding on the way to the file and back would easily
  // turn into 0.
  constexpr float kTiny = std::numeric_limits<float>::denorm_min();
  return {
      {"absent", [](PrefsDatabase&) {}, "missing", false, {}, {}, {}},
      {"int", [](PrefsDatabase& p) { p.setInt("lives", 3); }, "lives", true, 3, {}, {}},
      {"int min",
       [](PrefsDatabase& p) { p.setInt("lo", INT32_MIN); },
       "lo",
       true,
       INT32_MIN,
       {},
       {}},
      {"float", [](PrefsDatabase& p) { p.setFloat("sens", 0.1f); }, "sens", true, {}, 0.1f, {}},
      {"float tiny", [](PrefsDatabase& p) { p.setFloat("t", kTiny); }, "t", true, {}, kTiny, {}},
      {"float inf", [](PrefsDatabase& p) { p.setFloat("i", -kInf); }, "i", true, {}, -kInf, {}},
      {"float nan", [](PrefsDatabase& p) { p.setFloat("n", kNaN); }, "n", true, {}, kNaN, {}},
      {"text", [](PrefsDatabase& p) { p.setString("name", "Ana"); }, "name", true, {}, {}, "Ana"},
      {"empty text", [](PrefsDatabase& p) { p.setString("e", ""); }, "e", true, {}, {}, ""},
      {"text with nul",
       [](PrefsDatabase& p) { p.setString("z", kNulText); },
       "z",
       true,
       {},
       {},
       kNulText},
      {"int then text",
       [](PrefsDatabase& p) {
         // The second write must replace the first along with its kind: afterwards getInt("x")
         // gives its fallback, not the old 1.
         p.setInt("x", 1);
         p.setString("x", "one");
       },
       "x",
       true,
       {},
       {},
       "one"},
      {"text then float",
       [](PrefsDatabase& p) {
         // The text looks like a number on purpose. Once 2.5 is stored, getString must return its
         // fallback and not "1.5" or "2.5".
         p.setString("y", "1.5");
         p.setFloat("y", 2.5f);
       },
       "y",
       true,
       {},
       2.5f,
       {}},
      {"float then int",
       [](PrefsDatabase& p) {
         // Both writes hold the same number, so just the kind tells them apart: getFloat must fall
         // back to 0 or 2.25 rather than convert the 9.
         p.setFloat("w", 9.f);
         p.setInt("w", 9);
       },
       "w",
       true,
       9,
       {},
       {}},
      {"quotes in key",
       [](PrefsDatabase& p) { p.setInt(kNastyKey, 7); },
       kNastyKey,
       true,
       7,
       {},
       {}},
      {"unicode key",
       [](PrefsDatabase& p) { p.setString("ключ🔑", "値"); },
       "ключ🔑",
       true,
       {},
       {},
       "値"},
      {"empty key", [](PrefsDatabase& p) { p.setInt("", 11); }, "", true, 11, {}, {}},
      {"nul in key",
       [](PrefsDatabase& p) {
         // With "a" present as well, a lookup that stopped at the NUL would find 1 instead of 2.
         // The next case covers the reverse, where the short key must not appear.
         p.setInt("a", 1);
         p.setInt(kNulKey, 2);
       },
       kNulKey,
       true,
       2,
       {},
       {}},
      {"prefix of nul key", [](PrefsDatabase& p) { p.setInt(kNulKey, 2); }, "a", false, {}, {}, {}},
      {"case matters", [](PrefsDatabase& p) { p.setInt("Key", 1); }, "key", false, {}, {}, {}},
  };
}

// Calls each getter with and without a fallback. The explicit ones (-7, 2.25, "fb") differ from
// the defaults 0, 0 and "", so a getter that ignored its argument would show: a missing key must
// give 0 first and then -7.
void checkReads(const PrefsDatabase& p, const ReadCase& c) {
  SCOPED_TRACE(c.name);
  EXPECT_EQ(p.hasKey(c.key), c.has);
  EXPECT_EQ(p.getInt(c.key), c.asInt.value_or(0));
  EXPECT_EQ(p.getInt(c.key, -7), c.asInt.value_or(-7));
  EXPECT_TRUE(sameFloat(p.getFloat(c.key), c.asFloat.value_or(0.f)));
  EXPECT_TRUE(sameFloat(p.getFloat(c.key, 2.25f), c.asFloat.value_or(2.25f)));
  EXPECT_EQ(p.getString(c.key), c.asText.value_or(""));
  EXPECT_EQ(p.getString(c.key, "fb"), c.asText.value_or("fb"));
  // Reading must not have created the key.
  EXPECT_EQ(p.hasKey(c.key), c.has);
}

TEST(PrefsDatabase, ReadsBackWhatWasWrittenInMemoryAndOnDisk) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  for (const ReadCase& c : readCases()) {
    auto mem = PrefsDatabase::openInMemory();
    EXPECT_TRUE(mem->path().empty());
    c.write(*mem);
    checkReads(*mem, c);

    LogLines log;
    // All cases share one folder, so the case name goes into the file name to keep one case's keys
    // out of another's store.
    const std::string path = dir.file(std::string("case-") + c.name + ".db");
    {
      // The inner scope closes this store before the next open, so the second round of checks
      // depends on what the file kept.
      auto disk = PrefsDatabase::open(path, log.logger());
      EXPECT_EQ(disk->path(), path);
      c.write(*disk);
      checkReads(*disk, c);
    }
    auto reopened = PrefsDatabase::open(path, log.logger());
    checkReads(*reopened, c);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  }
}

TEST(PrefsDatabase, PersistsAcrossReopenAndCreatesFolders) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.file("a/b/prefs.db");
  LogLines log;
  {
    auto p = PrefsDatabase::open(path, log.logger());
    p->setInt("volume", 80);
    p->setFloat("fov", 72.5f);
    p->setString("lang", "pt-BR");
    // A second write to the same key: 65 must win over 80 after the reopen.
    p->setInt("volume", 65);
  }
  // Neither "a" nor "a/b" existed beforehand, so open had to create both folders.
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  auto p = PrefsDatabase::open(path, log.logger());
  EXPECT_EQ(p->getInt("volume"), 65);
  EXPECT_EQ(p->getFloat("fov"), 72.5f);
  EXPECT_EQ(p->getString("lang"), "pt-BR");
  EXPECT_TRUE(log.lines.empty());
}

TEST(PrefsDatabase, ObserverSeesEachWriteAsText) {
  struct Seen {
    std::string key;
    PrefKind kind;
    std::string text;
  };
  std::vector<Seen> seen;
  auto p = PrefsDatabase::openInMemory();
  p->setWriteObserver([&](std::string_view k, PrefKind kind, std::string_view t) {
    // Key and text arrive as views, so they are copied to stay valid after the callback returns.
    seen.push_back({std::string(k), kind, std::string(t)});
  });
  p->setInt("a", -42);
  p->setFloat("b", 0.1f);
  p->setFloat("c", 16777216.f);
  p->setFloat("d", std::numeric_limits<float>::denorm_min());
  p->setString("e", "hi there");
  // Reads must not reach the observer, which is why the count below is 5 and not 7.
  p->getInt("a");
  p->hasKey("b");

  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].key, "a");
  EXPECT_EQ(seen[0].kind, PrefKind::Int);
  EXPECT_EQ(seen[0].text, "-42");
  EXPECT_EQ(seen[1].kind, PrefKind::Float);
  EXPECT_EQ(seen[1].text, "0.1");
  EXPECT_EQ(seen[2].text, "16777216");
  // The true value is about 1.4e-45, but "1e-45" is enough to parse back to the same float; the
  // loop below proves that.
  EXPECT_EQ(seen[3].text, "1e-45");
  EXPECT_EQ(seen[4].kind, PrefKind::Text);
  EXPECT_EQ(seen[4].text, "hi there");
  // Entries 1 to 3 are the floats. Parsing the observed text must give exactly the stored value,
  // so "0.1" has to come back as the float 0.1f.
  for (int i = 1; i <= 3; ++i) {
    float back = 0.f;
    std::from_chars(seen[i].text.data(), seen[i].text.data() + seen[i].text.size(), back);
    EXPECT_EQ(back, p->getFloat(seen[i].key)) << seen[i].text;
  }
}

// A file that is not our store, written by `make` at `path`.
struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> make;
};

// Makes a valid SQLite file that holds someone else's table, so a sound header alone must not be
// enough for the store to accept it.
void makeForeignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db,
                         "CREATE TABLE scores(name TEXT, points INTEGER);"
                         "INSERT INTO scores VALUES ('ana', 10)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

void makeDamagedStore(const std::string& path) {
  {
    auto p = PrefsDatabase::open(path, {});
    // 500 values of 40 characters come to 20000 bytes, which is more than the three 4096-byte
    // pages required below.
    for (int i = 0; i < 500; ++i)
      p->setString("key" + std::to_string(i), std::string(40, 'v'));
  }
  // Page 2 holds the table's root; scribbling over it leaves a valid header and a broken tree.
  std::string bytes = readBytes(path);
  // Guards the fill: in a shorter file the range from 4096 to 8192 could run past the end of the
  // string.
  ASSERT_GT(bytes.size(), 3 * 4096u);
  std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, '\xab');
  writeBytes(path, bytes);
}

std::vector<DamageCase> damageCases() {
  return {
      {"garbage",
       [](const std::string& path) {
         std::string junk;
         // The bytes run 0, 131, 11 and so on (262 % 251 = 11). The leading 0 already rules out
         // SQLite's header, which starts with a letter.
         for (int i = 0; i < 5000; ++i)
           junk.push_back(static_cast<char>(i * 131 % 251));
         writeBytes(path, junk);
         // A leftover log beside the bad file has to be moved together with it, or it would lie
         // next to the fresh database under the name SQLite looks for.
         writeBytes(path + "-wal", "stale log");
       }},
      {"foreign database", makeForeignDatabase},
      {"damaged pages", makeDamagedStore},
  };
}

TEST(PrefsDatabase, MovesAnUnusableFileAsideAndStartsEmpty) {
  for (const DamageCase& c : damageCases()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("prefs.db");
    c.make(path);
    // Taken before the open, which moves the file away; the moved copy must match it byte for
    // byte.
    const std::string original = readBytes(path);
    const bool hadWal = std::filesystem::exists(path + "-wal");
    const std::string moved = path + ".corrupt-1";

    LogLines log;
    {
      auto p = PrefsDatabase::open(path, log.logger());
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_EQ(log.lines[0].find('\n'), std::string::npos) << log.lines[0];
      // The space matters: the new name begins with the same path, so searching for the path alone
      // would succeed on the new name.
      EXPECT_NE(log.lines[0].find(path + " "), std::string::npos) << log.lines[0];
      EXPECT_NE(log.lines[0].find(moved), std::string::npos) << log.lines[0];
      EXPECT_EQ(readBytes(moved), original);
      if (hadWal) {
        EXPECT_EQ(readBytes(moved + "-wal"), "stale log");
      }
      EXPECT_EQ(p->path(), path);
      // The damaged store did hold "key1", so this shows that nothing was carried over from it.
      EXPECT_FALSE(p->hasKey("key1"));
      p->setInt("fresh", 5);
      EXPECT_EQ(p->getInt("fresh"), 5);
    }
    auto again = PrefsDatabase::open(path, log.logger());
    // Still the one line from the first open: the replacement file is accepted without complaint.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(again->getInt("fresh"), 5);
  }
}

TEST(PrefsDatabase, PicksTheFirstFreeCorruptName) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.file("prefs.db");
  writeBytes(path + ".corrupt-1", "older");
  // Only a log uses number 2, yet that number counts as taken, since a file moved there would end
  // up paired with a foreign log. The first free name is therefore 3.
  writeBytes(path + ".corrupt-2-wal", "older log");
  writeBytes(path, std::string(3000, 'x'));
  LogLines log;
  auto p = PrefsDatabase::open(path, log.logger());
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(readBytes(path + ".corrupt-1"), "older");
  EXPECT_EQ(readBytes(path + ".corrupt-3"), std::string(3000, 'x'));
}

// Another program's connection holding the file's exclusive lock until it is closed.
sqlite3* lockExclusively(const std::string& path) {
  sqlite3* other = nullptr;
  if (sqlite3_open(path.c_str(), &other) != SQLITE_OK ||
      sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr,
                   nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle to close, and closing a null one does nothing.
    sqlite3_close(other);
    return nullptr;
  }
  // The caller owns the connection; closing it is what gives the lock up, as exclusive locking
  // mode keeps it beyond the end of the transaction.
  return other;
}

TEST(PrefsDatabase, LeavesAFileLockedByAnotherProgramAlone) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.file("prefs.db");
  // The temporary store is destroyed at the end of this statement, so it no longer has the file
  // open when the lock is taken.
  PrefsDatabase::open(path, {})->setInt("kept", 1);
  sqlite3* other = lockExclusively(path);
  ASSERT_NE(other, nullptr);
  LogLines log;
  {
    auto p = PrefsDatabase::open(path, log.logger());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(p->path().empty());
    p->setInt("kept", 2);
    EXPECT_EQ(p->getInt("kept"), 2);
  }
  sqlite3_close(other);
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
  // The 2 went to memory and was lost with that run, while the file still has its 1.
  EXPECT_EQ(PrefsDatabase::open(path, {})->getInt("kept"), 1);
}

// Another program holding the write lock (a backup tool, a second copy of the game) must not
// drop writes nor stall the game: the value reads back at once and lands once the lock is gone.
struct HeldLock {
  sqlite3* other = nullptr;
  explicit HeldLock(const std::string& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write, so the lock is
    // held as soon as the constructor returns.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void release() {
    // Lets the destructor run after an explicit release: the handle is null by then and the call
    // does nothing.
    if (!other) return;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    other = nullptr;
  }
  ~HeldLock() { release(); }
};

// What the file itself holds, through a connection of its own.
std::optional<std::string> inFile(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* q = nullptr;
  // coalesce takes the integer column, or the text column when that is NULL, and either is read as
  // text: a stored 4 comes back as "4". Without a row the result is nullopt.
  sqlite3_prepare_v2(db, "SELECT coalesce(ivalue, tvalue) FROM prefs WHERE key = ?1", -1, &q,
                     nullptr);
  sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::optional<std::string> out;
  // SQLite owns the returned text and frees it with the statement, so it is copied into the string
  // before the finalize.
  if (sqlite3_step(q) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
  sqlite3_finalize(q);
  sqlite3_close(db);
  return out;
}

TEST(PrefsDatabase, WritesUnderAnotherProgramsLockReadBackAtOnceAndLandLater) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.file("prefs.db");
  LogLines log;
  auto p = PrefsDatabase::open(path, log.logger());
  int observed = 0;
  p->setWriteObserver([&](std::string_view, PrefKind, std::string_view) { ++observed; });
  // The commit observer runs on the writer's thread while this thread reads the list, so both
  // sides take the mutex.
  std::mutex committedMutex;
  std::vector<std::string> committed;
  p->setCommitObserver([&](std::string_view key) {
    std::lock_guard lock(committedMutex);
    committed.emplace_back(key);
  });
  // True means committed to the file. Under the lock below, setInt returns false for a value that
  // is merely queued.
  EXPECT_TRUE(p->setInt("level", 1));
  HeldLock lock(path);
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < 10; ++i)
    EXPECT_FALSE(p->setInt("k" + std::to_string(i), i));
  p->setInt("level", 2);
  p->setString("level", "three");
  // Before, each of these waited out a 300 ms busy time-out on the game thread.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1000));
  EXPECT_EQ(p->getString("level"), "three");
  EXPECT_EQ(p->getInt("level"), 0) << "the value is text now";
  EXPECT_EQ(p->getInt("k9"), 9);
  EXPECT_TRUE(p->hasKey("k0"));
  // One for the first "level", ten for the k keys and two more for "level": the observer hears of
  // queued writes as well, and of each overwritten value.
  EXPECT_EQ(observed, 13);
  EXPECT_EQ(log.lines.size(), 1u) << "one line says the file is locked";
  EXPECT_EQ(inFile(path, "level"), "1");
  // Ten k keys plus "level" once: its second queued value replaced the first, so the queue holds
  // one entry per key.
  EXPECT_EQ(p->pendingWrites(), 11u);

  lock.release();
  ASSERT_TRUE(p->waitForPendingWrites(std::chrono::seconds(10)));
  EXPECT_EQ(inFile(path, "level"), "three");
  EXPECT_EQ(inFile(path, "k9"), "9");
  // The observer runs on the writer's thread just after the queue drains.
  for (int i = 0; i < 500; ++i) {
    {
      std::lock_guard guard(committedMutex);
      if (committed.size() >= 11u) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  {
    std::lock_guard guard(committedMutex);
    // Matches the queued keys. The first "level" was committed directly by its set and is not
    // reported here, otherwise there would be 12.
    EXPECT_EQ(committed.size(), 11u);
  }
  EXPECT_TRUE(p->setInt("level", 4)) << "written directly again";
  EXPECT_EQ(inFile(path, "level"), "4");
}

TEST(PrefsDatabase, QuitWaitsABoundedTimeForQueuedWritesAndNamesTheOnesLeft) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.file("prefs.db");
  {  // The lock goes away while the quit waits: nothing is left.
    LogLines log;
    auto p = PrefsDatabase::open(path, log.logger());
    HeldLock lock(path);
    p->setInt("a", 1);
    // Destroying the store blocks this thread, so the lock has to be released from another one,
    // and the join comes before the lock is touched again.
    std::thread release([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      lock.release();
    });
    p.reset();
    release.join();
    EXPECT_EQ(inFile(path, "a"), "1");
    // Just the line about the locked file; a second one would mean that the quit gave up on a
    // write.
    EXPECT_EQ(log.lines.size(), 1u);
  }
  LogLines log;
  auto p = PrefsDatabase::open(path, log.logger());
  p->setQuitWait(std::chrono::milliseconds(200));
  HeldLock lock(path);
  p->setInt("b", 2);
  p->setString("c", "x");
  // Writing "b" again leaves one entry for it, now behind "c". Hence two settings are reported, in
  // the order "c, b".
  p->setInt("b", 3);
  p.reset();
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[1].find("quitting with 2 settings not saved"), std::string::npos)
      << log.lines[1];
  EXPECT_NE(log.lines[1].find(": c, b"), std::string::npos) << log.lines[1];
  lock.release();
  // The wait ran out with the lock still held, so "b" never reached the file, not even with its
  // first value.
  EXPECT_EQ(inFile(path, "b"), std::nullopt);
}

// A good store that cannot be used right now: `during` sets up the passing reason around the
// open (and anything the run does), `clear` puts it right afterwards.
struct PassingCase {
  const char* name;
  // The run is passed in as a callback so that the obstacle stays in place while the store opens,
  // writes and closes.
  std::function<void(const std::string& path, const std::function<void()>& run)> during;
  std::function<void(const std::string& path)> clear;
};

// Writes beyond 4 KiB fail as on a full disk: SQLite cannot make the -shm of a WAL file.
void withFullDisk(const std::string&, const std::function<void()>& run) {
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Only the soft limit is lowered; the hard limit stays as it was, so the old value can be
  // restored afterwards.
  rlimit small = saved;
  small.rlim_cur = 4096;
  // Passing the limit raises SIGXFSZ, which by default ends the process. With the signal ignored
  // the write fails with an error instead.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  run();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
}

std::vector<PassingCase> passingCases() {
  namespace fs = std::filesystem;
  auto nothing = [](const std::string&) {};
  auto around = [](std::function<void(const std::string&)> make) {
    // The function is captured by value because the returned lambda outlives this call.
    return [make](const std::string& path, const std::function<void()>& run) {
      make(path);
      run();
    };
  };
  auto removeAll = [](const char* suffix) {
    // For a symbolic link this removes the link and not its target, so /dev/zero is left alone.
    return [suffix](const std::string& path) { fs::remove_all(path + suffix); };
  };
  return {
      {"full disk", withFullDisk, nothing},
      {"wal is a folder", around([](const std::string& p) { fs::create_directory(p + "-wal"); }),
       removeAll("-wal")},
      {"wal links to /dev/zero",
       around([](const std::string& p) { fs::create_symlink("/dev/zero", p + "-wal"); }),
       removeAll("-wal")},
      {"shm is a fifo", around([](const std::string& p) { mkfifo((p + "-shm").c_str(), 0600); }),
       removeAll("-shm")},
      {"journal links to nothing",
       around([](const std::string& p) { fs::create_symlink(p + "-gone", p + "-journal"); }),
       removeAll("-journal")},
  };
}

TEST(PrefsDatabase, AGoodFileThatCannotBeUsedForNowIsLeftAloneForTheNextRun) {
  for (const PassingCase& c : passingCases()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("prefs.db");
    PrefsDatabase::open(path, {})->setInt("kept", 7);
    const std::string original = readBytes(path);
    // Two separate collectors: one for the full log, one for the messages passed to the third
    // argument of open. Both must end up with the same lines.
    LogLines log, told;
    c.during(path, [&] {
      auto p = PrefsDatabase::open(path, log.logger(), told.logger());
      EXPECT_TRUE(p->path().empty());
      p->setInt("kept", 8);
      EXPECT_EQ(p->getInt("kept"), 8);
    });
    EXPECT_EQ(readBytes(path), original);
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
    // One line from the open and one from the close, which happens inside the callback while the
    // file is still unusable.
    ASSERT_EQ(told.lines.size(), 2u);
    EXPECT_NE(told.lines[0].find("cannot use " + path + " now ("), std::string::npos)
        << told.lines[0];
    EXPECT_NE(told.lines[0].find("lost at quit"), std::string::npos) << told.lines[0];
    EXPECT_NE(told.lines[1].find("1 setting of this run not saved"), std::string::npos)
        << told.lines[1];
    EXPECT_NE(told.lines[1].find(": kept"), std::string::npos) << told.lines[1];
    EXPECT_EQ(log.lines, told.lines) << "the trace has them too";
    c.clear(path);
    auto next = PrefsDatabase::open(path, log.logger());
    EXPECT_EQ(next->path(), path);
    // The 8 was kept in memory alone, so the next run finds the 7 written before the trouble.
    EXPECT_EQ(next->getInt("kept"), 7);
  }
}

TEST(PrefsDatabase, NeverMovesAFolderOrADeviceGivenAsTheFile) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    fs::file_type type;
  };
  const Case cases[] = {
      {"folder",
       [](const std::string& p) {
         fs::create_directory(p);
         writeBytes(p + "/letter.txt", "mine");
       },
       fs::file_type::directory},
      {"link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       fs::file_type::symlink},
      {"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, fs::file_type::fifo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("Documents");
    c.make(path);
    LogLines log;
    auto p = PrefsDatabase::open(path, log.logger());
    EXPECT_TRUE(p->path().empty());
    p->setInt("a", 1);
    EXPECT_EQ(p->getInt("a"), 1);
    // Looks at the entry itself without following it, so a link must still be a link; following it
    // would report the device behind it.
    EXPECT_EQ(fs::symlink_status(path).type(), c.type);
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".corrupt-1")));
    // The store is still open here, so this counts what the open logged and nothing from the
    // close.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
  }
}

TEST(PrefsDatabase, AnotherProgramsLockAtStartIsWaitedOutForAMoment) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.file("prefs.db");
  PrefsDatabase::open(path, {})->setInt("kept", 1);
  sqlite3* other = lockExclusively(path);
  ASSERT_NE(other, nullptr);
  // A backup that finishes well within the wait: the run gets the file, not memory.
  std::thread release([&] {
    // The open must keep trying for longer than these 600 ms; giving up earlier would put the run
    // in memory and leave path() empty.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  });
  LogLines log;
  auto p = PrefsDatabase::open(path, log.logger());
  release.join();
  EXPECT_EQ(p->path(), path);
  EXPECT_EQ(p->getInt("kept"), 1);
  EXPECT_TRUE(p->setInt("kept", 2));
  EXPECT_TRUE(log.lines.empty());
}

TEST(PrefsDatabase, FallsBackToMemoryWhenNoFileCanBeMade) {
  LogLines log;
  // /dev/null is a device and not a folder, so nothing can be created beneath it, whatever rights
  // the test runs with.
  auto p = PrefsDatabase::open("/dev/null/prefs/settings.db", log.logger());
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(p->path().empty());
  EXPECT_FALSE(p->setString("name", "Ana")) << "nothing is committed to a file";
  EXPECT_EQ(p->getString("name"), "Ana");
}

}  // namespace
}  // namespace engine
