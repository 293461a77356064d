// A tiny HTTP/1.1 server on 127.0.0.1 (ephemeral port) for WebClient tests. Every response closes
// its connection. Routes:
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
#include <thread>
#include <vector>

namespace engine::test {

class TestHttpServer {
 public:
  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  bool ok() const { return port_ != 0; }
  std::string url(const std::string& path) const;

  // Wait until this many /hang requests have arrived, or been closed by the client.
  bool waitForHangsOpened(int count, std::chrono::milliseconds limit);
  bool waitForHangsClosed(int count, std::chrono::milliseconds limit);

 private:
  void acceptLoop();
  void serve(int fd);
  bool waitReadable(int fd);  // false once the server stops
  bool sendAll(int fd, const std::string& bytes);
  bool waitFor(const int& counter, int count, std::chrono::milliseconds limit);

  int listenFd_ = -1;
  int stopPipe_[2] = {-1, -1};
  int port_ = 0;
  std::thread acceptor_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::thread> connections_;
  int hangsOpened_ = 0;
  int hangsClosed_ = 0;
};

}  // namespace engine::test
