#include "engine/platform/prefs_database.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/core/format.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "ivalue INTEGER, fvalue REAL, tvalue TEXT)";

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// True when the file holds a healthy store (or no store yet).
bool healthy(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
  sqlite3_finalize(st);
  if (!ok) return false;
  // A prefs table of another shape is not ours.
  st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, fvalue, tvalue FROM prefs LIMIT 0", -1, &st,
                         nullptr) == SQLITE_OK) {
    sqlite3_finalize(st);
    return true;
  }
  sqlite3_finalize(st);
  sqlite3_stmt* t = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'", -1, &t,
                     nullptr);
  bool tableExists = t && sqlite3_step(t) == SQLITE_ROW && sqlite3_column_int(t, 0) > 0;
  sqlite3_finalize(t);
  return !tableExists;
}

std::string freeAsideName(const std::string& path) {
  for (int n = 1;; ++n) {
    std::string candidate = path + ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return candidate;
  }
}
}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::openInMemory() {
  std::unique_ptr<PrefsDatabase> p(new PrefsDatabase());
  p->init(":memory:", false);
  return p;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::open(const std::string& path, Logger log) {
  std::unique_ptr<PrefsDatabase> p(new PrefsDatabase());
  p->log_ = std::move(log);
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (p->init(path, true)) {
    p->path_ = path;
    return p;
  }
  p->close();
  if (fs::exists(path, ec)) {
    std::string aside = freeAsideName(path);
    fs::rename(path, aside, ec);
    for (const char* suffix : {"-wal", "-shm"})
      if (fs::exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
    if (p->log_)
      p->log_("preferences file " + path + " was unreadable; moved it to " + aside +
              " and started with empty preferences");
    if (p->init(path, true)) {
      p->path_ = path;
      return p;
    }
    p->close();
  }
  if (p->log_) p->log_("cannot use preferences file " + path + "; keeping preferences in memory");
  p->init(":memory:", false);
  return p;
}

bool PrefsDatabase::init(const std::string& uri, bool file) {
  if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    return false;
  sqlite3_busy_timeout(db_, 2000);
  if (file) {
    if (!healthy(db_)) return false;
    // WAL with synchronous=NORMAL: a commit is in the log file before the call returns, which
    // survives a killed process; only a power cut may lose the latest writes.
    if (!exec(db_, "PRAGMA journal_mode=WAL") || !exec(db_, "PRAGMA synchronous=NORMAL"))
      return false;
  }
  if (!exec(db_, kSchema)) return false;
  if (sqlite3_prepare_v2(db_, "SELECT kind, ivalue, fvalue, tvalue FROM prefs WHERE key = ?1", -1,
                         &select_, nullptr) != SQLITE_OK)
    return false;
  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO prefs (key, kind, ivalue, fvalue, tvalue) VALUES "
                         "(?1, ?2, ?3, ?4, ?5) ON CONFLICT(key) DO UPDATE SET kind = "
                         "excluded.kind, ivalue = excluded.ivalue, fvalue = excluded.fvalue, "
                         "tvalue = excluded.tvalue",
                         -1, &upsert_, nullptr) != SQLITE_OK)
    return false;
  return true;
}

void PrefsDatabase::close() {
  sqlite3_finalize(select_);
  sqlite3_finalize(upsert_);
  select_ = upsert_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

PrefsDatabase::~PrefsDatabase() {
  close();
}

sqlite3_stmt* PrefsDatabase::lookup(std::string_view key, PrefKind kind) const {
  sqlite3_reset(select_);
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(select_) != SQLITE_ROW) return nullptr;
  if (sqlite3_column_int(select_, 0) != static_cast<int>(kind)) return nullptr;
  return select_;
}

bool PrefsDatabase::hasKey(std::string_view key) const {
  sqlite3_reset(select_);
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bool found = sqlite3_step(select_) == SQLITE_ROW;
  sqlite3_reset(select_);
  return found;
}

int32_t PrefsDatabase::getInt(std::string_view key, int32_t fallback) const {
  sqlite3_stmt* st = lookup(key, PrefKind::Int);
  int32_t v = st ? static_cast<int32_t>(sqlite3_column_int64(st, 1)) : fallback;
  sqlite3_reset(select_);
  return v;
}

float PrefsDatabase::getFloat(std::string_view key, float fallback) const {
  sqlite3_stmt* st = lookup(key, PrefKind::Float);
  float v = st ? static_cast<float>(sqlite3_column_double(st, 2)) : fallback;
  sqlite3_reset(select_);
  return v;
}

std::string PrefsDatabase::getString(std::string_view key, std::string fallback) const {
  sqlite3_stmt* st = lookup(key, PrefKind::Text);
  std::string v = fallback;
  if (st) {
    const unsigned char* t = sqlite3_column_text(st, 3);
    v = t ? std::string(reinterpret_cast<const char*>(t),
                        static_cast<size_t>(sqlite3_column_bytes(st, 3)))
          : std::string();
  }
  sqlite3_reset(select_);
  return v;
}

void PrefsDatabase::write(std::string_view key, PrefKind kind, int32_t i, double f,
                          std::string_view t, const std::string& text) {
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
  sqlite3_bind_int64(upsert_, 3, i);
  sqlite3_bind_double(upsert_, 4, f);
  sqlite3_bind_text(upsert_, 5, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  if (rc != SQLITE_DONE) {
    if (log_) log_("preferences write of " + std::string(key) + " failed: " + sqlite3_errmsg(db_));
    return;
  }
  if (observer_) observer_(key, kind, text);
}

void PrefsDatabase::setInt(std::string_view key, int32_t v) {
  write(key, PrefKind::Int, v, 0, {}, formatInt(v));
}

void PrefsDatabase::setFloat(std::string_view key, float v) {
  write(key, PrefKind::Float, 0, static_cast<double>(v), {}, formatShortest(v));
}

void PrefsDatabase::setString(std::string_view key, std::string_view v) {
  write(key, PrefKind::Text, 0, 0, v, std::string(v));
}

}  // namespace engine
