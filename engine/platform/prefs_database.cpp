/*
 * Stores typed key-value settings in a SQLite table, reading and writing on the caller's thread
 * and handing writes to a PrefsWriter when another connection holds the lock. open() chooses
 * between the file, a fresh file after moving a bad one aside, and an in-memory table; an empty
 * Impl::path marks the last. The setters go through Impl::write(), which queues behind writes
 * still pending, and the typed getters ask the queue before the table, so the game reads back its
 * latest value. Destruction drains the queue for a limited time and reports the keys it had to
 * leave.
 */
#include "engine/platform/prefs_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/platform/internal/file_quarantine.h"
#include "engine/platform/internal/prefs_file.h"
#include "engine/platform/internal/prefs_sql.h"
#include "engine/platform/internal/prefs_writer.h"

namespace engine {
namespace {

// Endings SQLite gives the files it keeps beside a database; one left behind could be taken for
// part of the fresh file later made at the same path.
constexpr std::array<std::string_view, 3> kCompanions{"-wal", "-shm", "-journal"};

// The game thread waits at most this long for another program's lock, well within a frame; a
// write that meets the lock then goes to the background writer.
constexpr int kGameThreadBusyMillis = 8;
// How long a normal quit waits for writes still queued.
constexpr auto kQuitWait = std::chrono::milliseconds(2000);
// At start another program's lock is waited out this long (a backup, a second copy of the game
// closing) before the run falls back to memory.
constexpr int kOpenLockWaitMillis = 1500;

std::string keyList(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys)
    out += (out.empty() ? "" : ", ") + k;
  return out;
}

}  // namespace

// The connection, its two prepared statements and the state of the run, used from the caller's
// thread; the writer has its own connection. With unusedFile set, the store stands in for a file
// that was left alone.
struct PrefsDatabase::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  std::string path;
  Logger log;
  Logger tellLog;
  WriteObserver observer;
  CommitObserver commitObserver;
  bool writeFailing = false;
  bool lockNoticed = false;
  std::chrono::milliseconds quitWait = kQuitWait;
  std::unique_ptr<PrefsWriter> writer;  // made when a write first meets another program's lock
  // A run in memory in place of a file it could not use: the file and why, and what was written.
  std::string unusedFile;
  std::string unusedWhy;
  std::vector<std::string> unsaved;

  ~Impl() {
    if (writer) {
      const std::vector<std::string> left = writer->finish(quitWait);
      writer.reset();
      if (!left.empty()) {
        tell("prefs: quitting with " + std::to_string(left.size()) + " setting" +
             (left.size() == 1 ? "" : "s") + " not saved, " + path +
             " stayed locked by another program: " + keyList(left));
      }
    }
    if (!unsaved.empty()) {
      tell("prefs: quitting with " + std::to_string(unsaved.size()) + " setting" +
           (unsaved.size() == 1 ? "" : "s") + " of this run not saved, " + unusedFile +
           " could not be used (" + unusedWhy + "): " + keyList(unsaved));
    }
    // Statements go first: sqlite3_close refuses a connection that still has some. Null pointers
    // are fine for all three calls, as when no store could be opened.
    sqlite3_finalize(select);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
  }

  void say(const std::string& line) const {
    if (log) log(line);
  }
  // What the player loses is said where they look, not only in the trace.
  void tell(const std::string& line) const {
    say(line);
    if (tellLog) tellLog(line);
  }

  // Takes over an opened, checked connection.
  void attach(sqlite3* connection) {
    db = connection;
    sqlite3_busy_timeout(db, kGameThreadBusyMillis);
    sqlite3_prepare_v3(db, "SELECT kind, ivalue, fvalue, tvalue FROM prefs WHERE key = ?1", -1,
                       SQLITE_PREPARE_PERSISTENT, &select, nullptr);
    prepareUpsert(db, upsert);
  }

  bool attachMemory() {
    sqlite3* mem = openPrefsInMemory();
    if (mem) attach(mem);
    return mem != nullptr;
  }

  // Runs `read` on the key's row while it is current; false when the key is absent.
  template <typename Read>
  bool lookUp(std::string_view key, Read&& read) const {
    if (!select) return false;
    bindText(select, 1, key);
    bool found = sqlite3_step(select) == SQLITE_ROW;
    if (found) read(select);
    // The row is valid only until the reset, so `read` copies out what it needs; the reset also
    // ends the read, which would otherwise keep a lock on the file.
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    return found;
  }

  // A value still waiting for the file is what the game wrote last.
  std::optional<PrefValue> queued(std::string_view key) const {
    return writer ? writer->queued(key) : std::nullopt;
  }

  // The writer is made at the first need and then kept, even with an empty queue, until the store
  // is destroyed. An observer set earlier is passed on here.
  void toBackground(std::string_view key, PrefValue value) {
    if (!writer) {
      writer = std::make_unique<PrefsWriter>(path);
      if (commitObserver) writer->setCommitObserver(commitObserver);
    }
    writer->put(key, std::move(value));
  }

  // True only when the value is committed to a file. It is queued behind pending writes, or
  // written at once, or queued when the lock is met; the write observer is told in each of these
  // cases, but not when the write fails.
  bool write(std::string_view key, PrefValue value, std::string_view valueText) {
    if (writer) {
      // The thread's failures are picked up here, at the next write, so that the logger is called
      // on the game thread.
      if (std::string f = writer->takeFailure(); !f.empty())
        say("prefs: could not save settings in the background: " + f);
      // Later writes queue behind earlier ones, so the file never holds a newer value without
      // the older ones.
      if (!writer->empty()) {
        toBackground(key, std::move(value));
        if (observer) observer(key, value.kind, valueText);
        return false;
      }
    }
    const PrefKind kind = value.kind;
    const int rc = stepUpsert(upsert, key, value);
    if (rc == SQLITE_DONE) {
      // Only a run standing in for an unusable file keeps this list; each key enters once, at its
      // first write.
      if (!unusedFile.empty() && std::find(unsaved.begin(), unsaved.end(), key) == unsaved.end())
        unsaved.emplace_back(key);
      writeFailing = false;
      if (observer) observer(key, kind, valueText);
      // A run kept in memory reads the value back but has saved nothing.
      return !path.empty();
    }
    // A store in memory has no file a second connection could write, so its errors are logged
    // below.
    if (isBusyCode(rc) && !path.empty()) {
      if (!lockNoticed) {
        say("prefs: " + path + " is locked by another program; saving in the background");
        lockNoticed = true;
      }
      toBackground(key, std::move(value));
      if (observer) observer(key, kind, valueText);
      return false;
    }
    // Once per run of failures, so a full disk does not flood the log every frame.
    if (!writeFailing) {
      say("prefs: could not save a setting: " +
          std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    }
    writeFailing = true;
    return false;
  }

  // The view points into buf, which must outlive it. An int32_t needs at most 11 characters
  // (-2147483648), and a float's shortest form fits 32 as well.
  template <typename T>
  static std::string_view decimal(T v, std::array<char, 32>& buf) {
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return ec == std::errc()
               ? std::string_view(buf.data(), static_cast<std::size_t>(end - buf.data()))
               : std::string_view();
  }
};

PrefsDatabase::PrefsDatabase(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PrefsDatabase::~PrefsDatabase() = default;

// path stays empty, so the setters return false though the values read back. If even this open
// fails the store still exists, and its reads give fallbacks.
std::unique_ptr<PrefsDatabase> PrefsDatabase::openInMemory() {
  auto impl = std::make_unique<Impl>();
  impl->attachMemory();
  return std::unique_ptr<PrefsDatabase>(new PrefsDatabase(std::move(impl)));
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::open(const std::string& path, Logger log,
                                                   Logger tell) {
  auto impl = std::make_unique<Impl>();
  impl->log = std::move(log);
  impl->tellLog = std::move(tell);
  // Moves impl away, so it must be the last step on each path: whatever is said or attached comes
  // before it.
  auto finish = [&impl] {
    return std::unique_ptr<PrefsDatabase>(new PrefsDatabase(std::move(impl)));
  };
  auto inMemory = [&](const std::string& line) {
    impl->say(line + "; keeping settings in memory for this run");
    if (!impl->attachMemory()) impl->say("prefs: could not open even an in-memory store");
    return finish();
  };

  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  // Asked before openPrefsFile, which may create the file. symlink_status does not follow links,
  // so a link whose target is gone still counts as existing.
  const bool existed = fs::exists(fs::symlink_status(path, ec));

  sqlite3* db = nullptr;
  std::string why;
  PrefsFileState state = openPrefsFile(path, db, why, kOpenLockWaitMillis);
  if (state == PrefsFileState::Ready) {
    impl->path = path;
    impl->attach(db);
    return finish();
  }
  if (state == PrefsFileState::LeaveAlone && existed) {
    impl->tell("prefs: cannot use " + path + " now (" + why +
               "); it is left as it is, and the settings of this run are kept in memory and "
               "lost at quit");
    impl->unusedFile = path;
    impl->unusedWhy = why;
    if (!impl->attachMemory()) impl->say("prefs: could not open even an in-memory store");
    return finish();
  }
  if (!existed) return inMemory("prefs: could not create " + path + " (" + why + ")");

  std::string moveError;
  auto moved = quarantineFile(path, kCompanions, moveError);
  if (!moved) {
    return inMemory("prefs: could not use " + path + " (" + why + ") nor move it aside (" +
                    moveError + ")");
  }
  const std::string line = "prefs: could not use " + path + " (" + why + "); moved it to " + *moved;
  std::string freshWhy;
  if (openPrefsFile(path, db, freshWhy, kOpenLockWaitMillis) != PrefsFileState::Ready) {
    return inMemory(line + " but could not start a new file (" + freshWhy + ")");
  }
  impl->say(line + " and started empty");
  impl->path = path;
  impl->attach(db);
  return finish();
}

bool PrefsDatabase::hasKey(std::string_view key) const {
  return impl_->queued(key) || impl_->lookUp(key, [](sqlite3_stmt*) {});
}

int32_t PrefsDatabase::getInt(std::string_view key, int32_t fallback) const {
  // A queued value decides alone: with Int 5 in the file and a Text queued under the same key,
  // this gives the fallback, as the file will once the Text is committed.
  if (auto q = impl_->queued(key))
    return q->kind == PrefKind::Int ? static_cast<int32_t>(q->integer) : fallback;
  int32_t out = fallback;
  impl_->lookUp(key, [&](sqlite3_stmt* row) {
    // Columns follow the SELECT in attach(): 0 kind, 1 integer, 2 real, 3 text.
    if (sqlite3_column_int(row, 0) == storedKind(PrefKind::Int)) {
      out = static_cast<int32_t>(sqlite3_column_int64(row, 1));
    }
  });
  return out;
}

float PrefsDatabase::getFloat(std::string_view key, float fallback) const {
  if (auto q = impl_->queued(key))
    return q->kind == PrefKind::Float ? static_cast<float>(q->real) : fallback;
  float out = fallback;
  impl_->lookUp(key, [&](sqlite3_stmt* row) {
    if (sqlite3_column_int(row, 0) != storedKind(PrefKind::Float)) return;
    // SQLite stores NaN as NULL, so NULL here is the NaN that was written.
    out = sqlite3_column_type(row, 2) == SQLITE_NULL
              ? std::numeric_limits<float>::quiet_NaN()
              : static_cast<float>(sqlite3_column_double(row, 2));
  });
  return out;
}

std::string PrefsDatabase::getString(std::string_view key, std::string fallback) const {
  if (auto q = impl_->queued(key)) return q->kind == PrefKind::Text ? q->text : fallback;
  std::string out = std::move(fallback);
  impl_->lookUp(key, [&](sqlite3_stmt* row) {
    if (sqlite3_column_int(row, 0) != storedKind(PrefKind::Text)) return;
    // Asked before the byte count, so the count is for the UTF-8 text. Using that count keeps zero
    // bytes within the string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(row, 3));
    out.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 3)));
  });
  return out;
}

std::vector<PrefsDatabase::Entry> PrefsDatabase::entries() const {
  // Keys and kinds are collected first, so this statement is finished before the getters run their
  // own. Rows with an unknown kind number are left out.
  std::vector<std::pair<std::string, int>> keys;
  sqlite3_stmt* all = nullptr;
  if (impl_->db && sqlite3_prepare_v2(impl_->db, "SELECT key, kind FROM prefs ORDER BY key", -1,
                                      &all, nullptr) == SQLITE_OK) {
    while (sqlite3_step(all) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
      keys.emplace_back(
          std::string(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 0))),
          sqlite3_column_int(all, 1));
    }
  }
  sqlite3_finalize(all);
  std::vector<Entry> out;
  for (auto& [key, stored] : keys) {
    if (stored == storedKind(PrefKind::Int)) {
      out.push_back({key, PrefKind::Int, std::to_string(getInt(key))});
    } else if (stored == storedKind(PrefKind::Float)) {
      std::array<char, 32> buf;
      auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), getFloat(key));
      out.push_back({key, PrefKind::Float, ec == std::errc() ? std::string(buf.data(), end) : "0"});
    } else if (stored == storedKind(PrefKind::Text)) {
      out.push_back({key, PrefKind::Text, getString(key)});
    }
  }
  return out;
}

bool PrefsDatabase::setInt(std::string_view key, int32_t v) {
  std::array<char, 32> buf;
  PrefValue value{PrefKind::Int};
  value.integer = v;
  return impl_->write(key, std::move(value), Impl::decimal(v, buf));
}

bool PrefsDatabase::setFloat(std::string_view key, float v) {
  std::array<char, 32> buf;
  PrefValue value{PrefKind::Float};
  // A double holds each finite float exactly, so getFloat() narrows back to the same value. The
  // text is made from the float: 0.1f gives 0.1, where the double would give 0.10000000149011612.
  value.real = static_cast<double>(v);
  return impl_->write(key, std::move(value), Impl::decimal(v, buf));
}

bool PrefsDatabase::setString(std::string_view key, std::string_view v) {
  PrefValue value{PrefKind::Text};
  value.text = std::string(v);
  // v views the caller's text, not value.text, so it stays readable for the observer after the
  // value is moved to the queue.
  return impl_->write(key, std::move(value), v);
}

std::size_t PrefsDatabase::pendingWrites() const {
  // Counts keys, not calls: three sets of one key under a lock are one pending write.
  return impl_->writer ? impl_->writer->size() : 0;
}

bool PrefsDatabase::waitForPendingWrites(std::chrono::milliseconds limit) {
  return !impl_->writer || impl_->writer->waitUntilEmpty(limit);
}

void PrefsDatabase::setCommitObserver(CommitObserver observer) {
  // Kept for a writer made later, and handed to one that already exists; a batch it is already
  // writing still tells the observer it started with.
  impl_->commitObserver = observer;
  if (impl_->writer) impl_->writer->setCommitObserver(std::move(observer));
}

void PrefsDatabase::setQuitWait(std::chrono::milliseconds limit) {
  impl_->quitWait = limit;
}

void PrefsDatabase::setWriteObserver(WriteObserver observer) {
  impl_->observer = std::move(observer);
}

const std::string& PrefsDatabase::path() const {
  return impl_->path;
}

}  // namespace engine
