#include "tests/engine/platform/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace engine::test {
namespace {

std::string response(const std::string& status, const std::string& headers,
                     const std::string& body) {
  return "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

std::string withLength(const std::string& status, const std::string& body) {
  return response(status, "Content-Length: " + std::to_string(body.size()) + "\r\n", body);
}

bool startsWith(const std::string& s, const std::string& prefix) {
  return s.rfind(prefix, 0) == 0;
}

}  // namespace

TestHttpServer::TestHttpServer() {
  if (pipe(stopPipe_) != 0) return;
  listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  auto* raw = reinterpret_cast<sockaddr*>(&addr);
  if (listenFd_ < 0 || bind(listenFd_, raw, sizeof addr) != 0 || listen(listenFd_, 16) != 0 ||
      getsockname(listenFd_, raw, &len) != 0) {
    return;
  }
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
  if (stopPipe_[1] >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t n = write(stopPipe_[1], &byte, 1);
  }
  if (acceptor_.joinable()) acceptor_.join();
  for (std::thread& t : connections_)
    t.join();
  for (int fd : {listenFd_, stopPipe_[0], stopPipe_[1]}) {
    if (fd >= 0) close(fd);
  }
}

std::string TestHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool TestHttpServer::waitReadable(int fd) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
  while (poll(fds, 2, -1) < 0) {
  }
  return (fds[1].revents & POLLIN) == 0;
}

void TestHttpServer::acceptLoop() {
  while (waitReadable(listenFd_)) {
    int fd = accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    // A client that stops reading must not leave a sender blocked past the test.
    timeval sendLimit{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, fd] {
      serve(fd);
      close(fd);
    });
  }
}

bool TestHttpServer::sendAll(int fd, const std::string& bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

void TestHttpServer::serve(int fd) {
  std::string request;
  char buf[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    if (!waitReadable(fd)) return;
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    request.append(buf, static_cast<std::size_t>(n));
  }
  const std::size_t start = request.find(' ') + 1;
  const std::string path = request.substr(start, request.find(' ', start) - start);

  if (path == "/hello") {
    sendAll(fd, withLength("200 OK", "hello world"));
  } else if (startsWith(path, "/redirect/")) {
    const int n = std::stoi(path.substr(10));
    const std::string to = n <= 1 ? "/hello" : "/redirect/" + std::to_string(n - 1);
    sendAll(fd, response("302 Found", "Location: " + to + "\r\nContent-Length: 0\r\n", ""));
  } else if (path == "/to-file") {
    sendAll(fd,
            response("302 Found", "Location: file:///etc/hostname\r\nContent-Length: 0\r\n", ""));
  } else if (path == "/to-ftp") {
    // curl itself would follow this one; only the client's own rule stops it.
    const std::string to = "ftp://127.0.0.1:" + std::to_string(port_) + "/x";
    sendAll(fd, response("302 Found", "Location: " + to + "\r\nContent-Length: 0\r\n", ""));
  } else if (startsWith(path, "/bytes/")) {
    sendAll(fd, withLength("200 OK", std::string(std::stoul(path.substr(7)), 'b')));
  } else if (startsWith(path, "/stream/") || path == "/endless") {
    const bool endless = path == "/endless";
    std::size_t left = endless ? 0 : std::stoul(path.substr(8));
    if (!sendAll(fd, response("200 OK", "", ""))) return;
    const std::string chunk(1000, 's');
    while (endless || left > 0) {
      const std::size_t n = endless ? chunk.size() : std::min(left, chunk.size());
      if (!sendAll(fd, chunk.substr(0, n))) return;
      left -= endless ? 0 : n;
    }
  } else if (path == "/hang") {
    {
      std::lock_guard lock(mutex_);
      ++hangsOpened_;
    }
    changed_.notify_all();
    // Hold the connection until the client hangs up (recv sees the end) or the server stops.
    while (waitReadable(fd)) {
      if (recv(fd, buf, sizeof buf, 0) <= 0) {
        {
          std::lock_guard lock(mutex_);
          ++hangsClosed_;
        }
        changed_.notify_all();
        return;
      }
    }
  } else {
    sendAll(fd, withLength("404 Not Found", "not here"));
  }
}

bool TestHttpServer::waitFor(const int& counter, int count, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, limit, [&] { return counter >= count; });
}

bool TestHttpServer::waitForHangsOpened(int count, std::chrono::milliseconds limit) {
  return waitFor(hangsOpened_, count, limit);
}

bool TestHttpServer::waitForHangsClosed(int count, std::chrono::milliseconds limit) {
  return waitFor(hangsClosed_, count, limit);
}

}  // namespace engine::test
