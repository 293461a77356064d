// Persistent key-value preferences (settings, progress flags) in one SQLite file. A set is
// committed before it returns, so it survives the process being killed right after, unless another
// program holds the file's lock: then the value is readable at once, a background thread retries
// it until it is committed, and the set never waits longer than a few milliseconds. Call from one
// thread (the game thread); only the commit observer runs on the background thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrefKind { Int, Float, Text };

class PrefsDatabase {
 public:
  using Logger = std::function<void(std::string_view line)>;
  // Called after each successful write, with the value as text: ints in decimal, floats in the
  // shortest form that reads back to the same float, text as is. The views live for the call only.
  using WriteObserver =
      std::function<void(std::string_view key, PrefKind kind, std::string_view valueText)>;
  // Called on the background thread when a write that had to wait is committed.
  using CommitObserver = std::function<void(std::string_view key)>;

  // Opens or creates the store at `path` (parent folders included). A damaged file (SQLite's check
  // fails, or it is another program's database) is renamed to `<path>.corrupt-<N>` and a fresh
  // one started. A file that cannot be used for a passing reason (a full disk, a journal that is
  // not a file, another program's lock held past a short wait) and anything at `path` that is
  // not a regular file are left as they are, and the store lives in memory for this run.
  // Problems go to `log`, one line each; the lines that say what will not be saved go to `tell`
  // as well (the terminal). Never null.
  static std::unique_ptr<PrefsDatabase> open(const std::string& path, Logger log, Logger tell = {});
  // A store that forgets everything when destroyed.
  static std::unique_ptr<PrefsDatabase> openInMemory();

  // Waits up to the quit wait (2 s) for writes still waiting for the file, then tells the keys of
  // any it had to leave, or of those a run in memory could not save.
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // True when the key holds a value of any kind.
  bool hasKey(std::string_view key) const;
  // An absent key, or one holding another kind, gives the fallback; reads never create keys.
  int32_t getInt(std::string_view key, int32_t fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.f) const;
  std::string getString(std::string_view key, std::string fallback = {}) const;

  // Each replaces the key's value and kind; true when the value is committed to the file on
  // return (never for a store in memory, which reads it back but saves nothing). Under another
  // program's lock the value waits for the file (see above) and counts as written; any other
  // failure is logged and leaves the old value.
  bool setInt(std::string_view key, int32_t v);
  bool setFloat(std::string_view key, float v);
  bool setString(std::string_view key, std::string_view v);

  // Every stored value, by key, with its value as text as the write observer gets it (a
  // recording keeps the preferences a run started from).
  struct Entry {
    std::string key;
    PrefKind kind;
    std::string value;
  };
  std::vector<Entry> entries() const;

  // Called for every write the game will read back, as it is made (on the calling thread).
  void setWriteObserver(WriteObserver observer);
  void setCommitObserver(CommitObserver observer);

  // Writes waiting for the file, and a wait (up to `limit`) for them to be committed.
  std::size_t pendingWrites() const;
  bool waitForPendingWrites(std::chrono::milliseconds limit);
  void setQuitWait(std::chrono::milliseconds limit);

  // The file in use; empty when the store lives in memory.
  const std::string& path() const;

 private:
  struct Impl;
  explicit PrefsDatabase(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
