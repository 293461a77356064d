// Persistent key-value preferences on one SQLite file: integer, float and text values by key.
// A write returns only after its transaction committed to the write-ahead log, so it survives a
// kill of the process. An unreadable file is moved aside and the store starts empty.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PrefKind { Int = 0, Float = 1, Text = 2 };

class PrefsDatabase {
 public:
  using Logger = std::function<void(std::string_view line)>;
  using WriteObserver =
      std::function<void(std::string_view key, PrefKind kind, std::string_view valueText)>;

  // Never fails: falls back to an in-memory store (with a log line) when no file can be used.
  static std::unique_ptr<PrefsDatabase> open(const std::string& path, Logger log);
  static std::unique_ptr<PrefsDatabase> openInMemory();
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  bool hasKey(std::string_view key) const;
  // An absent key, or one stored with another kind, reads as the fallback (and is not created).
  int32_t getInt(std::string_view key, int32_t fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.f) const;
  std::string getString(std::string_view key, std::string fallback = {}) const;
  // A write replaces value and kind.
  void setInt(std::string_view key, int32_t v);
  void setFloat(std::string_view key, float v);
  void setString(std::string_view key, std::string_view v);

  void setWriteObserver(WriteObserver o) { observer_ = std::move(o); }
  const std::string& path() const { return path_; }

 private:
  PrefsDatabase() = default;
  bool init(const std::string& uri, bool file);
  void close();
  sqlite3_stmt* lookup(std::string_view key, PrefKind kind) const;
  void write(std::string_view key, PrefKind kind, int32_t i, double f, std::string_view t,
             const std::string& text);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::string path_;
  Logger log_;
  WriteObserver observer_;
};

}  // namespace engine
