#include "engine/platform/prefs_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/platform/file_quarantine.h"

namespace engine {
namespace {

// Marks a file as ours, so another program's database is never taken for an empty store.
constexpr int kApplicationId = 0x436d5066;  // "CmPf"
constexpr int kSchemaVersion = 1;

// Stored numbers are part of the file format; they must not follow enum order.
constexpr int kStoredInt = 1;
constexpr int kStoredFloat = 2;
constexpr int kStoredText = 3;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " ivalue INTEGER, fvalue REAL, tvalue TEXT) WITHOUT ROWID";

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

class Statement {
 public:
  Statement(sqlite3* db, const char* sql)
      : prepared_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  // Preparing already reads the schema, so a locked or broken file can fail here first.
  int step() { return stmt_ ? sqlite3_step(stmt_) : prepared_; }
  int64_t integer(int col) { return sqlite3_column_int64(stmt_, col); }
  std::string text(int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
             : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int prepared_;
};

int exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// Unusable files are moved aside; a sound file we cannot write right now is left alone.
enum class FileState { Ready, Unusable, LeaveAlone };

bool isBusy(int rc) {
  return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Checks what an opened file holds without writing to it, so a file we reject keeps its bytes.
FileState examine(sqlite3* db, bool& empty, std::string& why) {
  Statement check(db, "PRAGMA quick_check");
  int rc = check.step();
  if (rc != SQLITE_ROW) {
    why = sqlite3_errmsg(db);
    return isBusy(rc) ? FileState::LeaveAlone : FileState::Unusable;
  }
  if (std::string verdict = check.text(0); verdict != "ok") {
    // The verdict spans lines; the log gets one short line.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    why = "integrity check failed: " + verdict.substr(0, 160);
    return FileState::Unusable;
  }
  Statement info(db,
                 "SELECT (SELECT count(*) FROM sqlite_schema),"
                 " (SELECT application_id FROM pragma_application_id),"
                 " (SELECT user_version FROM pragma_user_version),"
                 " (SELECT group_concat(name, ',') FROM"
                 "   (SELECT name FROM pragma_table_info('prefs') ORDER BY cid))");
  if (rc = info.step(); rc != SQLITE_ROW) {
    why = sqlite3_errmsg(db);
    return isBusy(rc) ? FileState::LeaveAlone : FileState::Unusable;
  }
  // A file with nothing in it was never set up (new, or killed before the schema committed).
  empty = info.integer(0) == 0 && info.integer(1) == 0;
  if (!empty && (info.integer(1) != kApplicationId || info.integer(2) != kSchemaVersion ||
                 info.text(3) != "key,kind,ivalue,fvalue,tvalue")) {
    why = "not a preferences file";
    return FileState::Unusable;
  }
  return FileState::Ready;
}

FileState openFile(const std::string& path, sqlite3*& out, std::string& why) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return FileState::Unusable;
  }
  // Short, since a set waits this long on the game thread when another program holds the lock.
  sqlite3_busy_timeout(db, 300);
  // Until the file is known to be ours, closing must not checkpoint or delete a WAL beside it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  bool empty = false;
  FileState state = examine(db, empty, why);
  if (state == FileState::Ready) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // WAL + synchronous=NORMAL: a commit is in the OS's hands before set returns, so it survives a
    // killed process without an fsync per write; only power loss may drop the newest writes.
    rc = exec(db, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = exec(db, "PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK && empty) {
      // One transaction, so a kill mid-setup leaves an empty file that is set up again next time.
      rc = exec(db, "BEGIN IMMEDIATE;" + std::string(kCreateTable) +
                        ";PRAGMA application_id=" + std::to_string(kApplicationId) +
                        ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT");
    }
    if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) rc = SQLITE_READONLY;
    if (rc != SQLITE_OK) {
      why = rc == SQLITE_READONLY ? "read-only" : sqlite3_errmsg(db);
      state = FileState::LeaveAlone;
    }
  }
  if (state != FileState::Ready) {
    sqlite3_close(db);
    return state;
  }
  out = db;
  return FileState::Ready;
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
    sqlite3* mem = nullptr;
    bool ok = sqlite3_open_v2(":memory:", &mem, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK &&
              exec(mem, kCreateTable) == SQLITE_OK;
    if (!ok) {
      sqlite3_close(mem);
      return false;
    }
    attach(mem);
    return true;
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
  FileState state = openFile(path, db, why);
  if (state == FileState::Ready) {
    impl->path = path;
    impl->attach(db);
    return finish();
  }
  if (state == FileState::LeaveAlone) {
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
  if (openFile(path, db, freshWhy) != FileState::Ready) {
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
