#include "engine/platform/prefs_database.h"

#include <sqlite3.h>

#include <array>
#include <charconv>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/platform/file_quarantine.h"
#include "engine/platform/prefs_file.h"

namespace engine {
namespace {

// Stored numbers are part of the file format; they must not follow enum order.
constexpr int kStoredInt = 1;
constexpr int kStoredFloat = 2;
constexpr int kStoredText = 3;

constexpr std::array<std::string_view, 3> kCompanions{"-wal", "-shm", "-journal"};

int storedKind(PrefKind kind) {
  switch (kind) {
    case PrefKind::Int:
      return kStoredInt;
    case PrefKind::Float:
      return kStoredFloat;
    case PrefKind::Text:
      return kStoredText;
  }
  return 0;
}

}  // namespace

struct PrefsDatabase::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  std::string path;
  Logger log;
  WriteObserver observer;
  bool writeFailing = false;

  ~Impl() {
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
    sqlite3_prepare_v3(db, "SELECT kind, ivalue, fvalue, tvalue FROM prefs WHERE key = ?1", -1,
                       SQLITE_PREPARE_PERSISTENT, &select, nullptr);
    sqlite3_prepare_v3(db,
                       "INSERT OR REPLACE INTO prefs(key, kind, ivalue, fvalue, tvalue)"
                       " VALUES (?1, ?2, ?3, ?4, ?5)",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  }

  bool attachMemory() {
    sqlite3* mem = openPrefsInMemory();
    if (mem) attach(mem);
    return mem != nullptr;
  }

  static void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A null data pointer would bind SQL NULL; an empty view is still the empty string.
    sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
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

  void write(std::string_view key, PrefKind kind, std::string_view valueText,
             const std::function<void(sqlite3_stmt*)>& bindValue) {
    int rc = SQLITE_MISUSE;
    if (upsert) {
      bindText(upsert, 1, key);
      sqlite3_bind_int(upsert, 2, storedKind(kind));
      bindValue(upsert);
      rc = sqlite3_step(upsert);
      sqlite3_reset(upsert);
      sqlite3_clear_bindings(upsert);
    }
    if (rc != SQLITE_DONE) {
      // Once per run of failures, so a full disk does not flood the log every frame.
      if (!writeFailing) {
        say("prefs: could not save a setting: " +
            std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
      }
      writeFailing = true;
      return;
    }
    writeFailing = false;
    if (observer) observer(key, kind, valueText);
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
  return impl_->lookUp(key, [](sqlite3_stmt*) {});
}

int32_t PrefsDatabase::getInt(std::string_view key, int32_t fallback) const {
  int32_t out = fallback;
  impl_->lookUp(key, [&](sqlite3_stmt* row) {
    if (sqlite3_column_int(row, 0) == kStoredInt) {
      out = static_cast<int32_t>(sqlite3_column_int64(row, 1));
    }
  });
  return out;
}

float PrefsDatabase::getFloat(std::string_view key, float fallback) const {
  float out = fallback;
  impl_->lookUp(key, [&](sqlite3_stmt* row) {
    if (sqlite3_column_int(row, 0) != kStoredFloat) return;
    // SQLite stores NaN as NULL, so NULL here is the NaN that was written.
    out = sqlite3_column_type(row, 2) == SQLITE_NULL
              ? std::numeric_limits<float>::quiet_NaN()
              : static_cast<float>(sqlite3_column_double(row, 2));
  });
  return out;
}

std::string PrefsDatabase::getString(std::string_view key, std::string fallback) const {
  std::string out = std::move(fallback);
  impl_->lookUp(key, [&](sqlite3_stmt* row) {
    if (sqlite3_column_int(row, 0) != kStoredText) return;
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(row, 3));
    out.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 3)));
  });
  return out;
}

void PrefsDatabase::setInt(std::string_view key, int32_t v) {
  std::array<char, 32> buf;
  impl_->write(key, PrefKind::Int, Impl::decimal(v, buf),
               [v](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, v); });
}

void PrefsDatabase::setFloat(std::string_view key, float v) {
  std::array<char, 32> buf;
  impl_->write(key, PrefKind::Float, Impl::decimal(v, buf),
               [v](sqlite3_stmt* s) { sqlite3_bind_double(s, 4, static_cast<double>(v)); });
}

void PrefsDatabase::setString(std::string_view key, std::string_view v) {
  impl_->write(key, PrefKind::Text, v, [v](sqlite3_stmt* s) { Impl::bindText(s, 5, v); });
}

void PrefsDatabase::setWriteObserver(WriteObserver observer) {
  impl_->observer = std::move(observer);
}

const std::string& PrefsDatabase::path() const {
  return impl_->path;
}

}  // namespace engine
