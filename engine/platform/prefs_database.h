// Persistent key-value preferences (settings, progress flags) in one SQLite file. Every set is
// committed before it returns, so it survives the process being killed right after. Use from one
// thread (the game thread); the store is not synchronised.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class PrefKind { Int, Float, Text };

class PrefsDatabase {
 public:
  using Logger = std::function<void(std::string_view line)>;
  // Called after each successful write, with the value as text: ints in decimal, floats in the
  // shortest form that reads back to the same float, text as is. The views live for the call only.
  using WriteObserver =
      std::function<void(std::string_view key, PrefKind kind, std::string_view valueText)>;

  // Opens or creates the store at `path` (parent folders included). A file that cannot be read as
  // our store is renamed to `<path>.corrupt-<N>` and a fresh one started; if no file can be used
  // the store lives in memory for this run. Problems go to `log`, one line each. Never null.
  static std::unique_ptr<PrefsDatabase> open(const std::string& path, Logger log);
  // A store that forgets everything when destroyed.
  static std::unique_ptr<PrefsDatabase> openInMemory();

  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // True when the key holds a value of any kind.
  bool hasKey(std::string_view key) const;
  // An absent key, or one holding another kind, gives the fallback; reads never create keys.
  int32_t getInt(std::string_view key, int32_t fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.f) const;
  std::string getString(std::string_view key, std::string fallback = {}) const;

  // Each replaces the key's value and kind. A failed write is logged and leaves the old value.
  void setInt(std::string_view key, int32_t v);
  void setFloat(std::string_view key, float v);
  void setString(std::string_view key, std::string_view v);

  void setWriteObserver(WriteObserver observer);

  // The file in use; empty when the store lives in memory.
  const std::string& path() const;

 private:
  struct Impl;
  explicit PrefsDatabase(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
