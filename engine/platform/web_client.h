// HTTP(S) GET requests run on one worker thread; the game thread starts them and polls for results
// once a frame, so nothing on the game thread ever waits on the network.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct WebOptions {
  double timeoutSeconds = 10;      // whole request, connect and redirects included
  std::size_t maxBytes = 1 << 20;  // a longer body fails the request
};

struct WebResponse {
  bool ok = false;  // transfer finished with a 2xx status
  long status = 0;  // last HTTP status seen; 0 when no response came
  std::string body;
  std::string error;  // why the request failed; empty when ok
};

// In a deterministic (headless) engine an answer is handed out no earlier than this many frames
// after its request, and at the first poll from then on once it has come: a later one is logged,
// since its frame then depends on the network.
inline constexpr uint64_t kHeadlessAnswerFrames = 30;

class WebClient {
 public:
  // Takes its delivery rule from the current engine (none current: answers as they come).
  WebClient();
  // Aborts transfers still running and stops the worker; pending results are dropped.
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Queues a GET of an http or https URL (anything else fails without a request) and returns its
  // id, never 0. Redirects are followed up to 5 times, to http or https only; TLS is verified.
  // At most 4 requests run at once; the others wait their turn in order.
  uint64_t get(std::string url, WebOptions options = {});
  // The result once the request has finished (headless: and its frame has come), handed out a
  // single time; nothing before that, for a cancelled request, or for an unknown id.
  std::optional<WebResponse> poll(uint64_t id);
  // Drops the request: stops it if running, and its result is never handed out.
  void cancel(uint64_t id);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
