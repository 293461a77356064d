/*
 * Holds key-value writes in memory and commits them to a SQLite file from a thread of its own,
 * started by put(). The queue keeps one value per key, marked with a generation number that rises
 * with each put(); run() copies the queue, writes the copy in one transaction without the mutex,
 * then removes what it committed. Queue, stop flag, observer and failure text are shared under
 * mu_, and changed_ signals both new work and a drained queue. finish() ends the thread and
 * reports what is left.
 */
#include "engine/platform/internal/prefs_writer.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

#include "engine/platform/internal/prefs_sql.h"

namespace engine {

namespace {
// Off the game thread a longer wait for the lock costs nothing.
constexpr int kBusyMillis = 200;
constexpr auto kFirstRetry = std::chrono::milliseconds(20);
constexpr auto kLastRetry = std::chrono::milliseconds(500);
}  // namespace

PrefsWriter::PrefsWriter(std::string path) : path_(std::move(path)) {}

PrefsWriter::~PrefsWriter() {
  finish(std::chrono::milliseconds(0));
}

void PrefsWriter::put(std::string_view key, PrefValue value) {
  {
    std::lock_guard lock(mu_);
    if (stopping_) return;
    queue_.insert_or_assign(std::string(key), std::pair{std::move(value), ++generation_});
    if (!thread_.joinable()) {
      try {
        thread_ = std::thread([this] { run(); });
      } catch (const std::system_error&) {
        // No thread to be had now: the value stays queued (and readable); the next write tries
        // again, and finish() waits no longer than its limit.
      }
    }
  }
  changed_.notify_all();
}

std::optional<PrefValue> PrefsWriter::queued(std::string_view key) const {
  std::lock_guard lock(mu_);
  auto it = queue_.find(key);
  if (it == queue_.end()) return std::nullopt;
  return it->second.first;
}

bool PrefsWriter::empty() const {
  std::lock_guard lock(mu_);
  return queue_.empty();
}

std::size_t PrefsWriter::size() const {
  std::lock_guard lock(mu_);
  return queue_.size();
}

bool PrefsWriter::waitUntilEmpty(std::chrono::milliseconds limit) {
  std::unique_lock lock(mu_);
  return changed_.wait_for(lock, limit, [this] { return queue_.empty(); });
}

std::vector<std::string> PrefsWriter::finish(std::chrono::milliseconds limit) {
  waitUntilEmpty(limit);
  {
    // Set under the mutex so the thread cannot check the flag, miss the notify and then sleep on.
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  changed_.notify_all();
  // Joined without mu_ held, since run() must take it again to end its round.
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mu_);
  std::vector<std::pair<uint64_t, std::string>> left;
  for (const auto& [key, entry] : queue_)
    left.emplace_back(entry.second, key);
  // Sorts by generation, so a key written twice stands at its latest write: a, b, a gives b, a.
  std::sort(left.begin(), left.end());
  std::vector<std::string> keys;
  for (auto& [generation, key] : left)
    keys.push_back(std::move(key));
  return keys;
}

void PrefsWriter::setCommitObserver(CommitObserver observer) {
  std::lock_guard lock(mu_);
  observer_ = std::move(observer);
}

std::string PrefsWriter::takeFailure() {
  std::lock_guard lock(mu_);
  if (failureTaken_) return {};
  failureTaken_ = true;
  return failure_;
}

void PrefsWriter::run() {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  auto retry = kFirstRetry;
  std::unique_lock lock(mu_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    // The copy lets put() and queued() go on while the file is written, however long the lock
    // takes.
    const auto batch = queue_;
    CommitObserver observer = observer_;
    lock.unlock();
    int rc = SQLITE_OK;
    if (!db) {
      rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
      if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyMillis);
        rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
      }
      if (rc == SQLITE_OK) rc = prepareUpsert(db, upsert);
      // sqlite3_open_v2 can hand back a handle even when it fails, so it is closed here; the null
      // db makes the next round open afresh.
      if (rc != SQLITE_OK) {
        sqlite3_finalize(upsert);
        upsert = nullptr;
        sqlite3_close(db);
        db = nullptr;
      }
    }
    // One transaction for the batch: a kill leaves all of it or none, as the order of writes had
    // it.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      for (const auto& [key, entry] : batch) {
        rc = stepUpsert(upsert, key, entry.first);
        if (rc != SQLITE_DONE) break;
        rc = SQLITE_OK;
      }
      rc = rc == SQLITE_OK ? sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) : rc;
      // A failed COMMIT can leave the transaction open, and the next round's BEGIN would then
      // fail.
      if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    std::vector<std::string> committed;
    lock.lock();
    if (rc == SQLITE_OK) {
      retry = kFirstRetry;
      for (const auto& [key, entry] : batch) {
        // If generation 4 was copied and a put() made it 5 during the commit, the numbers differ
        // and 5 stays.
        auto it = queue_.find(key);
        // A newer value written meanwhile stays queued for the next round.
        if (it != queue_.end() && it->second.second == entry.second) queue_.erase(it);
        committed.push_back(key);
      }
      changed_.notify_all();
      if (observer) {
        // Unlocked so the observer may call put() or queued(), and so a slow one does not hold up
        // the game thread.
        lock.unlock();
        for (const std::string& key : committed)
          observer(key);
        lock.lock();
      }
      continue;
    }
    if (!isBusyCode(rc) && failure_.empty()) {
      failure_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      failureTaken_ = false;
    }
    // New writes do not cut this wait short, only a stop does; the waits run 20, 40, 80, 160, 320,
    // then 500 ms until a commit succeeds.
    changed_.wait_for(lock, retry, [this] { return stopping_; });
    retry = std::min(retry * 2, kLastRetry);
  }
  lock.unlock();
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}

}  // namespace engine
