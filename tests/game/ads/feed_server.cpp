/*
 * Answers test requests from a table of raw responses keyed by path. The serve functions write the
 * table and answer() reads it under the same mutex, but it copies the entry out and sends with the
 * lock released, so a slow or endless answer doesn't block a test adding routes. A path without an
 * entry gets a 404.
 */
#include "feed_server.h"

namespace adstest {

namespace {

constexpr const char* kEndless = "";

}  // namespace

FeedServer::FeedServer()
    : server_(
          [this](const std::string& path, testsupport::HttpConnection& c) { answer(path, c); }) {}

void FeedServer::serve(const std::string& path, const std::string& contentType,
                       const std::string& body) {
  serveRaw(path, testsupport::httpResponseWithLength(
                     "200 OK", "Content-Type: " + contentType + "\r\n", body));
}

void FeedServer::serveRaw(const std::string& path, const std::string& raw) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = raw;
}

void FeedServer::serveEndless(const std::string& path) {
  serveRaw(path, kEndless);
}

void FeedServer::answer(const std::string& path, testsupport::HttpConnection& c) {
  std::string raw;
  bool known = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = routes_.find(path); it != routes_.end()) {
      raw = it->second;
      known = true;
    }
  }
  if (!known) {
    c.send(testsupport::httpResponseWithLength("404 Not Found", "", ""));
    return;
  }
  if (raw == kEndless) {
    if (!c.send(testsupport::httpResponse("200 OK", "Content-Type: application/json\r\n", "")))
      return;
    const std::string chunk(4096, ' ');
    // Blanks go out until send() reports failure, which is the loop's only exit.
    while (c.send(chunk)) {
    }
    return;
  }
  c.send(raw);
}

}  // namespace adstest
