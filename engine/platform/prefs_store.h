// The persistent key-value preferences store of the current engine, as game code calls it:
// integer, float and text values by key. An absent key (or one stored with another kind) reads
// 0, 0.0 or "". Every write is visible at once, durable, and recorded in the trace (`prefs`).
// The store is installed with the engine's other systems (installPrefs or installMemoryPrefs);
// without one, reads give their fallbacks and writes are not kept, with one log line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/system.h"
#include "engine/platform/prefs_database.h"

namespace engine {

// Holds the engine's store; writes go to the trace.
class PrefsService : public System {
 public:
  explicit PrefsService(std::unique_ptr<PrefsDatabase> db);
  PrefsDatabase& db() { return *db_; }
  // Swaps the store behind the service (tests start afresh this way); the old one is closed.
  void replace(std::unique_ptr<PrefsDatabase> db);

 private:
  std::unique_ptr<PrefsDatabase> db_;
};

// Opens the store file for the engine (a damaged file is moved aside) and installs it, or puts it
// behind the engine's service when one is installed already.
PrefsService& installPrefs(class Engine& e, const std::string& path);
PrefsService& installMemoryPrefs(class Engine& e);

namespace PrefsStore {
bool hasKey(std::string_view key);
int32_t getInt(std::string_view key, int32_t fallback = 0);
float getFloat(std::string_view key, float fallback = 0.f);
std::string getString(std::string_view key, std::string fallback = {});
void setInt(std::string_view key, int32_t value);
void setFloat(std::string_view key, float value);
void setString(std::string_view key, std::string_view value);
}  // namespace PrefsStore

}  // namespace engine
