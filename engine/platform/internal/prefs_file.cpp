#include "engine/platform/internal/prefs_file.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace engine {
namespace {

// Marks a file as ours, so another program's database is never taken for an empty store.
constexpr int kApplicationId = 0x436d5066;  // "CmPf"
constexpr int kSchemaVersion = 1;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " ivalue INTEGER, fvalue REAL, tvalue TEXT) WITHOUT ROWID";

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

// Only SQLite's own verdict makes a file damaged; every other failure (full disk, I/O error,
// lock, permissions) says nothing about the bytes in it.
PrefsFileState failed(sqlite3* db, int rc, std::string& why) {
  why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB ? PrefsFileState::Damaged
                                                                       : PrefsFileState::LeaveAlone;
}

// SQLite would read a device or a FIFO as its file (for ever, or silently writing into nothing)
// and a directory cannot be a journal; none of them is ours to rename either.
bool onlyFiles(const std::string& path, std::string& why) {
  namespace fs = std::filesystem;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::string name = path + suffix;
    std::error_code ec;
    const fs::file_status st = fs::status(name, ec);
    if (fs::symlink_status(name, ec).type() == fs::file_type::not_found) continue;
    if (st.type() == fs::file_type::regular) continue;
    why = name + (st.type() == fs::file_type::directory   ? " is a folder"
                  : st.type() == fs::file_type::not_found ? " is a link to nothing"
                                                          : " is not a regular file");
    return false;
  }
  return true;
}

// Checks what an opened file holds without writing to it, so a file we reject keeps its bytes.
PrefsFileState examine(sqlite3* db, bool& empty, std::string& why) {
  Statement check(db, "PRAGMA quick_check");
  int rc = check.step();
  if (rc != SQLITE_ROW) return failed(db, rc, why);
  if (std::string verdict = check.text(0); verdict != "ok") {
    // The verdict spans lines; the log gets one short line.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    why = "integrity check failed: " + verdict.substr(0, 160);
    return PrefsFileState::Damaged;
  }
  Statement info(db,
                 "SELECT (SELECT count(*) FROM sqlite_schema),"
                 " (SELECT application_id FROM pragma_application_id),"
                 " (SELECT user_version FROM pragma_user_version),"
                 " (SELECT group_concat(name, ',') FROM"
                 "   (SELECT name FROM pragma_table_info('prefs') ORDER BY cid))");
  if (rc = info.step(); rc != SQLITE_ROW) return failed(db, rc, why);
  // A file with nothing in it was never set up (new, or killed before the schema committed).
  empty = info.integer(0) == 0 && info.integer(1) == 0;
  if (!empty && (info.integer(1) != kApplicationId || info.integer(2) != kSchemaVersion ||
                 info.text(3) != "key,kind,ivalue,fvalue,tvalue")) {
    why = "not a preferences file";
    return PrefsFileState::Damaged;
  }
  return PrefsFileState::Ready;
}

}  // namespace

PrefsFileState openPrefsFile(const std::string& path, sqlite3*& out, std::string& why,
                             int lockWaitMillis) {
  if (!onlyFiles(path, why)) return PrefsFileState::LeaveAlone;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    const PrefsFileState state = failed(db, rc, why);
    sqlite3_close(db);
    return state;
  }
  sqlite3_busy_timeout(db, lockWaitMillis);
  // Until the file is known to be ours, closing must not checkpoint or delete a WAL beside it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  bool empty = false;
  PrefsFileState state = examine(db, empty, why);
  if (state == PrefsFileState::Ready) {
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
      state = PrefsFileState::LeaveAlone;
    }
  }
  if (state != PrefsFileState::Ready) {
    sqlite3_close(db);
    return state;
  }
  out = db;
  return PrefsFileState::Ready;
}

sqlite3* openPrefsInMemory() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
          SQLITE_OK ||
      exec(db, kCreateTable) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

}  // namespace engine
