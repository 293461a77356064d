// The preferences store's background writer: writes that met a lock held by another program wait
// here, readable at once, and a thread of its own retries them until they are committed. Internal
// to engine/platform; PrefsDatabase owns one per file.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

enum class PrefKind;

// One value as stored: the kind and the column that holds it.
struct PrefValue {
  PrefKind kind;
  int64_t integer = 0;
  double real = 0;
  std::string text{};
};

class PrefsWriter {
 public:
  using CommitObserver = std::function<void(std::string_view key)>;

  // Opens its own connection to `path` when it first has work.
  explicit PrefsWriter(std::string path);
  // Waits up to the quit wait for pending writes; see finish().
  ~PrefsWriter();
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  // Queues `value` under `key`, replacing a queued one; never blocks on the file.
  void put(std::string_view key, PrefValue value);
  // The queued value of `key`, if any.
  std::optional<PrefValue> queued(std::string_view key) const;
  bool empty() const;
  std::size_t size() const;

  // Waits up to `limit` for the queue to drain; true when it did.
  bool waitUntilEmpty(std::chrono::milliseconds limit);
  // Stops retrying after waiting up to `limit`; returns the keys it had to leave, in order.
  std::vector<std::string> finish(std::chrono::milliseconds limit);

  // Called on the writer's thread for each key once its queued value is committed.
  void setCommitObserver(CommitObserver observer);
  // The last error other than a held lock, once; empty when none is new.
  std::string takeFailure();

 private:
  void run();

  const std::string path_;
  mutable std::mutex mu_;
  std::condition_variable changed_;
  std::map<std::string, std::pair<PrefValue, uint64_t>, std::less<>> queue_;  // value, generation
  uint64_t generation_ = 0;
  bool stopping_ = false;
  std::string failure_;
  bool failureTaken_ = false;
  CommitObserver observer_;
  std::thread thread_;
};

}  // namespace engine
