/*
 * Turns each request path into one scripted behaviour: a plain answer, a chain of redirects, a
 * body of a chosen size, or silence. The local server hands each connection to `answer`, which
 * picks the branch. The silent branch also counts its openings and hang-ups under a mutex, and
 * test threads block on those counts through the wait methods.
 */
#include "tests/engine/platform/test_http_server.h"

#include <algorithm>

namespace engine::test {
namespace {

using testsupport::httpResponse;
using testsupport::httpResponseWithLength;

bool startsWith(const std::string& s, const std::string& prefix) {
  return s.rfind(prefix, 0) == 0;
}

std::string redirectTo(const std::string& to) {
  return httpResponse("302 Found", "Location: " + to + "\r\nContent-Length: 0\r\n", "");
}

}  // namespace

TestHttpServer::TestHttpServer()
    : server_(
          [this](const std::string& path, testsupport::HttpConnection& c) { answer(path, c); }) {}

void TestHttpServer::answer(const std::string& path, testsupport::HttpConnection& c) {
  if (path == "/hello") {
    c.send(httpResponseWithLength("200 OK", "", "hello world"));
  } else if (startsWith(path, "/redirect/")) {
    // The 10 is the length of "/redirect/". With n = 3 the client is sent to /redirect/2,
    // /redirect/1 and then /hello, which makes three redirects.
    const int n = std::stoi(path.substr(10));
    c.send(redirectTo(n <= 1 ? "/hello" : "/redirect/" + std::to_string(n - 1)));
  } else if (path == "/to-file") {
    c.send(redirectTo("file:///etc/hostname"));
  } else if (path == "/to-ftp") {
    // curl itself would follow this one; only the client's own rule stops it.
    c.send(redirectTo("ftp://127.0.0.1:" + std::to_string(server_.port()) + "/x"));
  } else if (startsWith(path, "/bytes/")) {
    c.send(httpResponseWithLength("200 OK", "", std::string(std::stoul(path.substr(7)), 'b')));
  } else if (startsWith(path, "/stream/") || path == "/endless") {
    const bool endless = path == "/endless";
    std::size_t left = endless ? 0 : std::stoul(path.substr(8));
    if (!c.send(httpResponse("200 OK", "", ""))) return;
    const std::string chunk(1000, 's');
    // /stream/1001 goes out as 1000 bytes and then 1. For /endless a failed send is the only way
    // out of the loop.
    while (endless || left > 0) {
      const std::size_t n = endless ? chunk.size() : std::min(left, chunk.size());
      if (!c.send(chunk.substr(0, n))) return;
      left -= endless ? 0 : n;
    }
  } else if (path == "/hang") {
    // Counted before blocking, so a test can learn that the request is being held while it is
    // still open.
    count(hangsOpened_);
    if (c.waitForHangUp()) count(hangsClosed_);
  } else {
    c.send(httpResponseWithLength("404 Not Found", "", "not here"));
  }
}

void TestHttpServer::count(int& counter) {
  {
    std::lock_guard lock(mutex_);
    ++counter;
  }
  changed_.notify_all();
}

bool TestHttpServer::waitFor(const int& counter, int count, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // The counters only grow, so a count already reached returns at once, and counts add up over the
  // server's whole life.
  return changed_.wait_for(lock, limit, [&] { return counter >= count; });
}

bool TestHttpServer::waitForHangsOpened(int count, std::chrono::milliseconds limit) {
  return waitFor(hangsOpened_, count, limit);
}

bool TestHttpServer::waitForHangsClosed(int count, std::chrono::milliseconds limit) {
  return waitFor(hangsClosed_, count, limit);
}

}  // namespace engine::test
