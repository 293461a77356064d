// A small HTTP/1.1 server on 127.0.0.1 (ephemeral port) for the cross-promotion feed tests: each
// path answers with the raw response it was given; "endless" and "hang" answers misbehave on
// purpose. Every response closes its connection.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace adstest {

class FeedServer {
 public:
  FeedServer();
  ~FeedServer();
  FeedServer(const FeedServer&) = delete;
  FeedServer& operator=(const FeedServer&) = delete;

  bool ok() const { return port_ != 0; }
  std::string url(const std::string& path) const;
  // A 200 answer with that content type and body.
  void serve(const std::string& path, const std::string& contentType, const std::string& body);
  // Any raw answer, status line and headers included.
  void serveRaw(const std::string& path, const std::string& raw);
  // Bytes without end until the client hangs up.
  void serveEndless(const std::string& path);

 private:
  void acceptLoop();
  void answer(int fd);

  int listenFd_ = -1;
  int stopPipe_[2] = {-1, -1};
  int port_ = 0;
  std::thread acceptor_;
  std::mutex mutex_;
  std::map<std::string, std::string> routes_;  // "" marks an endless answer
  std::vector<std::thread> connections_;
};

}  // namespace adstest
