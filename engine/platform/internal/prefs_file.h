// Opening and checking the SQLite file behind PrefsDatabase: what counts as our store, how it is
// set up, and the journal settings that make each write survive a killed process. Internal to
// engine/platform; the connection stays owned by PrefsDatabase.
#pragma once

#include <sqlite3.h>

#include <string>

namespace engine {

// Unusable files are moved aside; a sound file we cannot write right now is left alone.
enum class PrefsFileState { Ready, Unusable, LeaveAlone };

// Opens `path` (creating it when missing) and checks it; only Ready hands a connection to `out`.
// Otherwise `why` says what went wrong, in one line.
PrefsFileState openPrefsFile(const std::string& path, sqlite3*& out, std::string& why);

// An empty store that lives in memory, or null when SQLite cannot even do that.
sqlite3* openPrefsInMemory();

}  // namespace engine
