#include "engine/platform/prefs_database.h"

#include <sqlite3.h>

#include <array>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/platform/internal/file_quarantine.h"
#include "engine/platform/internal/prefs_file.h"
#include "engine/platform/internal/prefs_sql.h"
#include "engine/platform/internal/prefs_writer.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 3> kCompanions{"-wal", "-shm", "-journal"};

// The game thread waits at most this long for another program's lock, well within a frame; a
// write that meets the lock then goes to the background writer.
constexpr int kGameThreadBusyMillis = 8;
// How long a normal quit waits for writes still queued.
constexpr auto kQuitWait = std::chrono::milliseconds(2000);

}  // namespace

struct PrefsDatabase::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  std::string path;
  Logger log;
  WriteObserver observer;
  CommitObserver commitObserver;
  bool writeFailing = false;
  bool lockNoticed = false;
  std::chrono::milliseconds quitWait = kQuitWait;
  std::unique_ptr<PrefsWriter> writer;  // made when a write first meets another program's lock

  ~Impl() {
    if (writer) {
      const std::vector<std::string> left = writer->finish(quitWait);
      writer.reset();
      if (!left.empty()) {
        std::string keys;
        for (const std::string& k : left)
          keys += (keys.empty() ? "" : ", ") + k;
        say("prefs: quitting with " + std::to_string(left.size()) + " setting" +
            (left.size() == 1 ? "" : "s") + " not saved, " + path +
            " stayed locked by another program: " + keys);
      }
    }
    sqlite3_finalize(select);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
  }

  void say(const std::string& line) const {
    if (log) log(line);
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
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    return found;
  }

  // A value still waiting for the file is what the game wrote last.
  std::optional<PrefValue> queued(std::string_view key) const {
    return writer ? writer->queued(key) : std::nullopt;
  }

  void toBackground(std::string_view key, PrefValue value) {
    if (!writer) {
      writer = std::make_unique<PrefsWriter>(path);
      if (commitObserver) writer->setCommitObserver(commitObserver);
    }
    writer->put(key, std::move(value));
  }

  bool write(std::string_view key, PrefValue value, std::string_view valueText) {
    if (writer) {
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
      writeFailing = false;
      if (observer) observer(key, kind, valueText);
      return true;
    }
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

std::unique_ptr<PrefsDatabase> PrefsDatabase::openInMemory() {
  auto impl = std::make_unique<Impl>();
  impl->attachMemory();
  return std::unique_ptr<PrefsDatabase>(new PrefsDatabase(std::move(impl)));
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::open(const std::string& path, Logger log) {
  auto impl = std::make_unique<Impl>();
  impl->log = std::move(log);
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
  const bool existed = fs::exists(fs::symlink_status(path, ec));

  sqlite3* db = nullptr;
  std::string why;
  PrefsFileState state = openPrefsFile(path, db, why);
  if (state == PrefsFileState::Ready) {
    impl->path = path;
    impl->attach(db);
    return finish();
  }
  if (state == PrefsFileState::LeaveAlone) {
    return inMemory("prefs: cannot write " + path + " (" + why + ")");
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
  if (openPrefsFile(path, db, freshWhy) != PrefsFileState::Ready) {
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
  if (auto q = impl_->queued(key))
    return q->kind == PrefKind::Int ? static_cast<int32_t>(q->integer) : fallback;
  int32_t out = fallback;
  impl_->lookUp(key, [&](sqlite3_stmt* row) {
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
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(row, 3));
    out.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 3)));
  });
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
  value.real = static_cast<double>(v);
  return impl_->write(key, std::move(value), Impl::decimal(v, buf));
}

bool PrefsDatabase::setString(std::string_view key, std::string_view v) {
  PrefValue value{PrefKind::Text};
  value.text = std::string(v);
  return impl_->write(key, std::move(value), v);
}

std::size_t PrefsDatabase::pendingWrites() const {
  return impl_->writer ? impl_->writer->size() : 0;
}

bool PrefsDatabase::waitForPendingWrites(std::chrono::milliseconds limit) {
  return !impl_->writer || impl_->writer->waitUntilEmpty(limit);
}

void PrefsDatabase::setCommitObserver(CommitObserver observer) {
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
