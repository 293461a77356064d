/*
 * Writes preference values as rows of the prefs table through a reusable prepared statement, which
 * stepUpsert() binds, runs and resets on each call.
 */
#include "engine/platform/internal/prefs_sql.h"

#include "engine/platform/prefs_database.h"

namespace engine {

// These numbers are stored in the kind column, so changing one would alter the meaning of rows
// already on disk.
int storedKind(PrefKind kind) {
  switch (kind) {
    case PrefKind::Int:
      return 1;
    case PrefKind::Float:
      return 2;
    case PrefKind::Text:
      return 3;
  }
  return 0;
}

bool isBusyCode(int rc) {
  // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xff is 5, SQLITE_BUSY.
  return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

int prepareUpsert(sqlite3* db, sqlite3_stmt*& out) {
  return sqlite3_prepare_v3(db,
                            "INSERT OR REPLACE INTO prefs(key, kind, ivalue, fvalue, tvalue)"
                            " VALUES (?1, ?2, ?3, ?4, ?5)",
                            -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr);
}

// SQLITE_STATIC makes no copy, so the text must outlive the binding.
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // A null data pointer would bind SQL NULL; an empty view is still the empty string.
  sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                      SQLITE_UTF8);
}

int stepUpsert(sqlite3_stmt* upsert, std::string_view key, const PrefValue& value) {
  if (!upsert) return SQLITE_MISUSE;
  bindText(upsert, 1, key);
  sqlite3_bind_int(upsert, 2, storedKind(value.kind));
  switch (value.kind) {
    case PrefKind::Int:
      sqlite3_bind_int64(upsert, 3, value.integer);
      break;
    case PrefKind::Float:
      sqlite3_bind_double(upsert, 4, value.real);
      break;
    case PrefKind::Text:
      bindText(upsert, 5, value.text);
      break;
  }
  const int rc = sqlite3_step(upsert);
  sqlite3_reset(upsert);
  // Reset keeps bindings, so without this an Int written after a Text would still carry the old
  // tvalue, through a pointer to text that may be gone.
  sqlite3_clear_bindings(upsert);
  return rc;
}

}  // namespace engine
