// WebClient in a browser page (and in Node): GETs through the browser's fetch, with the desktop
// client's caps: http and https only, at most 4 at once and the rest in order, the whole request
// within the time-out, a body over the limit fails, a cancel or the client's end stops the fetch.
// The browser follows redirects itself (to http and https only, up to its own count: 19 in
// Chromium) and checks TLS. Used from the game thread, which in a page is the browser's main
// thread; results arrive between frames and are handed out by poll().
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/platform/web_client.h"

#include "engine/platform/internal/answer_schedule.h"

extern "C" {
// web/glue/engine_library.js: starts one fetch; the answer comes back through
// commando_fetch_done(client, id, ...), unless the fetch is cancelled first.
void commando_fetch_start(int client, double id, const char* url, double timeoutMs,
                          double maxBytes);
void commando_fetch_cancel(int client, double id);
}

namespace engine {
namespace {

constexpr std::size_t kMaxRunning = 4;

struct Request {
  uint64_t id;
  std::string url;
  WebOptions options;
};

}  // namespace

struct WebClient::Impl {
  int number = 0;
  AnswerSchedule schedule;
  uint64_t nextId = 1;
  std::deque<Request> queued;
  std::set<uint64_t> running;
  std::map<uint64_t, WebResponse> done;

  void startQueued() {
    while (running.size() < kMaxRunning && !queued.empty()) {
      Request r = std::move(queued.front());
      queued.pop_front();
      running.insert(r.id);
      commando_fetch_start(number, static_cast<double>(r.id), r.url.c_str(),
                           r.options.timeoutSeconds * 1000.0,
                           static_cast<double>(r.options.maxBytes));
    }
  }

  void finished(uint64_t id, WebResponse response) {
    if (running.erase(id) > 0) done.emplace(id, std::move(response));
    startQueued();
  }
};

namespace {

using Answer = std::function<void(uint64_t, WebResponse)>;

// Clients by number, so an answer that comes after its client is gone finds nothing.
std::map<int, Answer>& clients() {
  static std::map<int, Answer> all;
  return all;
}

int nextClient = 1;

}  // namespace

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {
  impl_->number = nextClient++;
  clients()[impl_->number] = [impl = impl_.get()](uint64_t id, WebResponse r) {
    impl->finished(id, std::move(r));
  };
}

WebClient::~WebClient() {
  clients().erase(impl_->number);
  for (uint64_t id : impl_->running)
    commando_fetch_cancel(impl_->number, static_cast<double>(id));
}

uint64_t WebClient::get(std::string url, WebOptions options) {
  const uint64_t id = impl_->nextId++;
  impl_->schedule.requested(id, url, options.timeoutSeconds);
  impl_->queued.push_back({id, std::move(url), options});
  impl_->startQueued();
  return id;
}

std::optional<WebResponse> WebClient::poll(uint64_t id) {
  // A page cannot wait for an answer, so a replay whose answer is slower now takes it later.
  AnswerSchedule& schedule = impl_->schedule;
  const bool scheduled = schedule.scheduled(id);
  if (scheduled && !schedule.open(id)) return std::nullopt;
  auto it = impl_->done.find(id);
  if (it == impl_->done.end()) {
    if (scheduled) schedule.notCome(id);
    return std::nullopt;
  }
  WebResponse r = std::move(it->second);
  impl_->done.erase(it);
  if (scheduled) schedule.handedOver(id);
  return r;
}

void WebClient::cancel(uint64_t id) {
  impl_->schedule.forget(id);
  if (impl_->done.erase(id) > 0) return;
  auto& q = impl_->queued;
  auto it = std::find_if(q.begin(), q.end(), [id](const Request& r) { return r.id == id; });
  if (it != q.end()) {
    q.erase(it);
    return;
  }
  if (impl_->running.erase(id) > 0) {
    commando_fetch_cancel(impl_->number, static_cast<double>(id));
    impl_->startQueued();
  }
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void commando_fetch_done(int client, double id, int ok, int status,
                                                         const char* body, int size,
                                                         const char* error) {
  auto it = engine::clients().find(client);
  if (it == engine::clients().end()) return;
  engine::WebResponse r;
  r.ok = ok != 0;
  r.status = status;
  if (body) r.body.assign(body, static_cast<std::size_t>(size));
  r.error = error ? error : "";
  it->second(static_cast<uint64_t>(id), std::move(r));
}
