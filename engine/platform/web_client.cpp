/*
 * Runs HTTP GETs on a worker thread around one curl multi handle. A request gets its id in get(),
 * waits in queued, is run by the worker, and its response lies in done until poll() takes it out.
 * A mutex guards these shared containers, while the answer schedule, which decides when poll() may
 * hand a result out, belongs to the game thread. The destructor stops and joins the worker before
 * it frees the multi handle.
 */
#include "engine/platform/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/platform/internal/answer_schedule.h"
#include "engine/platform/internal/web_transfer.h"

namespace engine {
namespace {

// More at once would only compete for a phone's bandwidth; the rest wait in the queue.
constexpr std::size_t kMaxRunning = 4;

// A failed global init is remembered as well: clients made later start no worker and answer their
// requests with a failure.
bool curlReady() {
  // A function-local static runs once even when clients start on several threads at once.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

WebResponse failure(std::string error) {
  WebResponse r;
  r.error = std::move(error);
  return r;
}

struct Request {
  uint64_t id;
  std::string url;
  WebOptions options;
};

}  // namespace

// An id is in live from get() until its response is posted or it is dropped; cancelled holds ids
// that are still in live. After that, done keeps the response until poll() or cancel() removes it.
struct WebClient::Impl {
  CURLM* multi = nullptr;
  std::thread worker;

  std::mutex mutex;  // guards everything below
  std::condition_variable answered;
  uint64_t nextId = 1;
  bool stopping = false;
  std::deque<Request> queued;
  std::unordered_set<uint64_t> live;       // queued or running
  std::unordered_set<uint64_t> cancelled;  // running, to be dropped by the worker
  std::unordered_map<uint64_t, WebResponse> done;

  AnswerSchedule schedule;  // game thread only

  // Wakes the worker out of curl_multi_poll, the one multi call allowed from another thread.
  void wake() { curl_multi_wakeup(multi); }

  // Ends a request. If a cancel came after the worker took it, erase returns 1 and the response is
  // thrown away here. The notify wakes a poll() that is waiting for a replayed answer.
  void post(uint64_t id, WebResponse response) {
    std::lock_guard lock(mutex);
    live.erase(id);
    if (cancelled.erase(id) == 0) done.emplace(id, std::move(response));
    answered.notify_all();
  }

  // Each turn takes new work and cancels under the lock, then does the curl work without it, so
  // get() and cancel() are not held up by a transfer.
  void run() {
    std::vector<std::unique_ptr<WebTransfer>> running;
    // The easy handle must leave the multi handle before its WebTransfer is destroyed, hence the
    // order.
    auto drop = [&](std::size_t i) {
      curl_multi_remove_handle(multi, running[i]->handle());
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    };
    for (;;) {
      std::vector<Request> starting;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        // Walks from the back because drop() erases at i: with three running, i goes 2, 1, 0 and
        // the entries still to be visited do not move.
        for (std::size_t i = running.size(); i-- > 0;) {
          if (cancelled.erase(running[i]->id()) == 0) continue;
          live.erase(running[i]->id());
          drop(i);
        }
        // Those about to start count too: with 3 running and 5 queued, one is taken and 4 stay.
        while (running.size() + starting.size() < kMaxRunning && !queued.empty()) {
          starting.push_back(std::move(queued.front()));
          queued.pop_front();
        }
      }
      for (Request& r : starting) {
        auto t = std::make_unique<WebTransfer>(r.id, std::move(r.url), r.options);
        std::string error;
        if (!t->prepare(error) || curl_multi_add_handle(multi, t->handle()) != CURLM_OK) {
          // An empty error means prepare() gave no reason or curl refused the handle. The failure
          // is still posted, so the caller's poll() gets an answer.
          post(r.id, failure(error.empty() ? "could not start the transfer" : error));
          continue;
        }
        running.push_back(std::move(t));
      }

      int stillRunning = 0;
      curl_multi_perform(multi, &stillRunning);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(running.begin(), running.end(),
                               [&](const auto& t) { return t->handle() == msg->easy_handle; });
        if (it == running.end()) continue;
        const std::size_t i = static_cast<std::size_t>(it - running.begin());
        // The result is read and the response finished before drop(), because removing the handle
        // invalidates msg and erasing the entry destroys the transfer.
        post(running[i]->id(), running[i]->finish(msg->data.result));
        drop(i);
      }
      // Curl shortens the wait to its own next deadline; get, cancel and stop cut it short.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    while (!running.empty())
      drop(running.size() - 1);
  }
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {
  if (!curlReady()) return;
  impl_->multi = curl_multi_init();
  // The worker starts only with a valid multi handle, so a joinable worker is what get() later
  // takes as a sign that networking works.
  if (impl_->multi) impl_->worker = std::thread([this] { impl_->run(); });
}

WebClient::~WebClient() {
  if (impl_->worker.joinable()) {
    {
      std::lock_guard lock(impl_->mutex);
      impl_->stopping = true;
    }
    // A wakeup sent while the worker is not polling makes its next curl_multi_poll return at once,
    // so the stop is not missed between the check and the wait.
    impl_->wake();
    impl_->worker.join();
  }
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

uint64_t WebClient::get(std::string url, WebOptions options) {
  const bool web = curlReady() && isWebUrl(url);
  std::lock_guard lock(impl_->mutex);
  const uint64_t id = impl_->nextId++;
  // Must come before the URL is moved into the queue below. Refused requests are scheduled as
  // well, so their failures come out under the same frame rule.
  impl_->schedule.requested(id, url, options.timeoutSeconds);
  if (!impl_->worker.joinable()) {
    impl_->done.emplace(id, failure("networking is unavailable"));
  } else if (!web) {
    impl_->done.emplace(id, failure("only http and https URLs are allowed"));
  } else {
    impl_->queued.push_back({id, std::move(url), options});
    impl_->live.insert(id);
    impl_->wake();
  }
  return id;
}

std::optional<WebResponse> WebClient::poll(uint64_t id) {
  std::unique_lock lock(impl_->mutex);
  AnswerSchedule& schedule = impl_->schedule;
  const bool scheduled = schedule.scheduled(id);
  if (scheduled) {
    if (!schedule.open(id)) return std::nullopt;
    // A replay waits at the recorded frame for an answer the network is slower with now.
    if (const std::optional<double> wait = schedule.replayWaitSeconds(id))
      impl_->answered.wait_for(lock, std::chrono::duration<double>(*wait),
                               [&] { return impl_->done.count(id) > 0; });
  }
  auto it = impl_->done.find(id);
  if (it == impl_->done.end()) {
    if (scheduled) schedule.notCome(id);
    return std::nullopt;
  }
  WebResponse r = std::move(it->second);
  impl_->done.erase(it);
  lock.unlock();
  if (scheduled) schedule.handedOver(id);
  return r;
}

void WebClient::cancel(uint64_t id) {
  std::lock_guard lock(impl_->mutex);
  impl_->schedule.forget(id);
  // A finished result is just erased. An id that is neither finished nor live stops here too, or
  // it would stay in cancelled with no worker turn to remove it.
  if (impl_->done.erase(id) > 0 || impl_->live.count(id) == 0) return;
  auto& q = impl_->queued;
  auto it = std::find_if(q.begin(), q.end(), [id](const Request& r) { return r.id == id; });
  if (it != q.end()) {
    q.erase(it);
    impl_->live.erase(id);
    return;
  }
  // Not in the queue but live: the worker holds it. It drops the transfer on its next turn, or
  // post() discards the response if that comes first.
  impl_->cancelled.insert(id);
  impl_->wake();
}

}  // namespace engine
