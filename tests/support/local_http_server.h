// A small HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for tests that make real web
// requests. Each connection is served on its own thread by the test's handler, which gets the
// request's path and writes the whole answer; every answer closes its connection. The server
// listens on the loopback address only. Stopping it (the destructor) wakes every connection
// that still waits and joins their threads.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// One client connection, valid during the handler's call.
class HttpConnection {
 public:
  // Sends all of `bytes`; false once the client is gone, a send stalls for 5 s, or the server
  // stops.
  bool send(const std::string& bytes);
  // Waits, dropping whatever the client sends, until it hangs up (true) or the server stops
  // (false).
  bool waitForHangUp();

 private:
  friend class LocalHttpServer;
  HttpConnection(int fd, int stopFd) : fd_(fd), stopFd_(stopFd) {}
  bool waitReadable();  // false once the server stops

  int fd_;
  int stopFd_;
};

class LocalHttpServer {
 public:
  using Handler = std::function<void(const std::string& path, HttpConnection& connection)>;

  explicit LocalHttpServer(Handler handler);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  bool ok() const { return port_ != 0; }
  int port() const { return port_; }
  std::string url(const std::string& path) const;

 private:
  void acceptLoop();
  void serve(int fd);

  Handler handler_;
  int listenFd_ = -1;
  int stopPipe_[2] = {-1, -1};
  int port_ = 0;
  std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

// An answer with the status (e.g. "200 OK"), "Connection: close", the header lines (each ending
// in "\r\n") and the body.
std::string httpResponse(const std::string& status, const std::string& headers,
                         const std::string& body);
// The same with a Content-Length header for the body.
std::string httpResponseWithLength(const std::string& status, const std::string& headers,
                                   const std::string& body);

}  // namespace testsupport
