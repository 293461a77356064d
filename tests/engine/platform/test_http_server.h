// The routes of the WebClient tests on the shared local server (127.0.0.1, ephemeral port).
// Every response closes its connection. Routes:
//   /hello              200 "hello world"
//   /missing            404
//   /redirect/<n>       n redirects in a row, ending at /hello
//   /to-file            302 to a file:// URL
//   /to-ftp             302 to an ftp:// URL on this server
//   /bytes/<n>          200 with Content-Length and n bytes
//   /stream/<n>         200 without Content-Length, n bytes then close
//   /endless            200 without Content-Length, bytes until the client hangs up
//   /hang               reads the request and never answers
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "tests/support/local_http_server.h"

namespace engine::test {

class TestHttpServer {
 public:
  TestHttpServer();

  bool ok() const { return server_.ok(); }
  std::string url(const std::string& path) const { return server_.url(path); }

  // Wait until this many /hang requests have arrived, or been closed by the client.
  bool waitForHangsOpened(int count, std::chrono::milliseconds limit);
  bool waitForHangsClosed(int count, std::chrono::milliseconds limit);

 private:
  void answer(const std::string& path, testsupport::HttpConnection& c);
  void count(int& counter);
  bool waitFor(const int& counter, int count, std::chrono::milliseconds limit);

  std::mutex mutex_;
  std::condition_variable changed_;
  int hangsOpened_ = 0;
  int hangsClosed_ = 0;
  testsupport::LocalHttpServer server_;  // last: stopped before the counters go
};

}  // namespace engine::test
