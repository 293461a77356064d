// Opening and checking the SQLite file behind PrefsDatabase: what counts as our store, how it is
// set up, and the journal settings that make each write survive a killed process. Internal to
// engine/platform; the connection stays owned by PrefsDatabase.
#pragma once

#include <sqlite3.h>

#include <string>

namespace engine {

// Damaged files (SQLite says so, or the file is another program's database) are moved aside.
// A file that cannot be used for a passing reason (a full disk, a lock, a companion file that is
// not a file) is left alone: the next run may read it. Anything but a regular file at the path is
// never ours to move.
enum class PrefsFileState { Ready, Damaged, LeaveAlone };

// Opens `path` (creating it when missing) and checks it; only Ready hands a connection to `out`.
// Otherwise `why` says what went wrong, in one line. Another program's lock is waited for up to
// `lockWaitMillis`.
PrefsFileState openPrefsFile(const std::string& path, sqlite3*& out, std::string& why,
                             int lockWaitMillis);

// An empty store that lives in memory, or null when SQLite cannot even do that.
sqlite3* openPrefsInMemory();

}  // namespace engine
