#include "feed_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace adstest {

namespace {

constexpr const char* kEndless = "";

bool sendAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t sent = ::send(fd, data, n, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    n -= static_cast<std::size_t>(sent);
  }
  return true;
}

}  // namespace

FeedServer::FeedServer() {
  if (pipe(stopPipe_) != 0) return;
  listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  auto* raw = reinterpret_cast<sockaddr*>(&addr);
  if (listenFd_ < 0 || bind(listenFd_, raw, sizeof addr) != 0 || listen(listenFd_, 16) != 0 ||
      getsockname(listenFd_, raw, &len) != 0)
    return;
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

FeedServer::~FeedServer() {
  if (stopPipe_[1] >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t n = write(stopPipe_[1], &byte, 1);
  }
  if (acceptor_.joinable()) acceptor_.join();
  for (std::thread& t : connections_)
    t.join();
  for (int fd : {listenFd_, stopPipe_[0], stopPipe_[1]})
    if (fd >= 0) close(fd);
}

std::string FeedServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void FeedServer::serve(const std::string& path, const std::string& contentType,
                       const std::string& body) {
  serveRaw(path, "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: " + contentType +
                     "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

void FeedServer::serveRaw(const std::string& path, const std::string& raw) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = raw;
}

void FeedServer::serveEndless(const std::string& path) {
  serveRaw(path, kEndless);
}

void FeedServer::acceptLoop() {
  for (;;) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) return;
    if (fds[1].revents) return;
    const int fd = accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    connections_.emplace_back([this, fd] {
      answer(fd);
      close(fd);
    });
  }
}

void FeedServer::answer(int fd) {
  std::string request;
  char buf[2048];
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (poll(fds, 2, 5000) <= 0 || fds[1].revents) return;
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    request.append(buf, static_cast<std::size_t>(n));
  }
  const std::size_t start = request.find(' ') + 1;
  const std::string path = request.substr(start, request.find(' ', start) - start);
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
    const char* missing =
        "HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    sendAll(fd, missing, std::strlen(missing));
    return;
  }
  if (raw == kEndless) {
    const char* head =
        "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: application/json\r\n\r\n";
    if (!sendAll(fd, head, std::strlen(head))) return;
    const std::string chunk(4096, ' ');
    for (;;) {
      pollfd stop{stopPipe_[0], POLLIN, 0};
      if (poll(&stop, 1, 0) > 0) return;
      if (!sendAll(fd, chunk.data(), chunk.size())) return;
    }
  }
  sendAll(fd, raw.data(), raw.size());
}

}  // namespace adstest
