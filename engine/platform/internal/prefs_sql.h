// The statements both connections of the preferences store use on its table; internal to
// engine/platform.
#pragma once

#include <sqlite3.h>

#include <string_view>

#include "engine/platform/internal/prefs_writer.h"

namespace engine {

// Stored kind numbers are part of the file format; they must not follow enum order.
int storedKind(PrefKind kind);

// Another connection holds the lock (or ours is mid-transaction): retry later.
bool isBusyCode(int rc);

int prepareUpsert(sqlite3* db, sqlite3_stmt*& out);
// Binds `key` and `value`, steps and resets; SQLITE_DONE when written.
int stepUpsert(sqlite3_stmt* upsert, std::string_view key, const PrefValue& value);

// Binds a view as text; an empty one (even with a null data pointer) is the empty string.
void bindText(sqlite3_stmt* stmt, int index, std::string_view text);

}  // namespace engine
