// What the page's tests ask of the browser's web client (web/tests/fetch_cases.js calls these
// through Module.ccall): GETs on a client of their own, so the caps and refusals are seen through
// the same fetch the game's feed takes. The game's own clients and state are not touched; the
// requests only take numbers among the engine's web arrivals, which a page never records.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/platform/web_client.h"

namespace {

std::unique_ptr<engine::WebClient> client;
std::string answer;  // handed to the page, valid until the next call

engine::WebClient& probeClient() {
  if (!client) client = std::make_unique<engine::WebClient>();
  return *client;
}

}  // namespace

extern "C" {

// Starts a GET of `url` with at most `maxBytes` of body within `timeoutSeconds`; its id.
EMSCRIPTEN_KEEPALIVE double commando_probe_fetch(const char* url, double maxBytes,
                                                 double timeoutSeconds) {
  engine::WebOptions options;
  options.maxBytes = static_cast<std::size_t>(maxBytes);
  options.timeoutSeconds = timeoutSeconds;
  return static_cast<double>(probeClient().get(url, options));
}

// "" while the answer has not come (or was handed out or cancelled), else its outcome on three
// lines: "ok STATUS" or "failed STATUS", the error, the body.
EMSCRIPTEN_KEEPALIVE const char* commando_probe_fetch_poll(double id) {
  std::optional<engine::WebResponse> r = probeClient().poll(static_cast<uint64_t>(id));
  if (!r) return "";
  std::ostringstream out;
  out << (r->ok ? "ok " : "failed ") << r->status << "\n" << r->error << "\n" << r->body;
  answer = out.str();
  return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void commando_probe_fetch_cancel(double id) {
  probeClient().cancel(static_cast<uint64_t>(id));
}

// Ends the client: its running GETs stop.
EMSCRIPTEN_KEEPALIVE void commando_probe_fetch_end() {
  client.reset();
}

}  // extern "C"
