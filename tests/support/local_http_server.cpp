/*
 * Accepts loopback clients on one thread and serves each on a thread of its own, with a single
 * pipe to stop them all. The destructor writes one byte that no thread reads, so the pipe stays
 * readable and every later poll on it sees the stop too. Each connection thread reads up to the
 * end of the request headers, calls the handler and then closes the socket.
 */
#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace testsupport {

bool HttpConnection::waitReadable() {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
  while (poll(fds, 2, -1) < 0) {
  }
  // A hang-up or error on fd_ also ends the poll and counts as readable, leaving the following
  // recv to report it. When both descriptors are ready, the stop wins.
  return (fds[1].revents & POLLIN) == 0;
}

bool HttpConnection::send(const std::string& bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    pollfd stop{stopFd_, POLLIN, 0};
    if (poll(&stop, 1, 0) > 0) return false;
    // MSG_NOSIGNAL turns a vanished client into an error return; a SIGPIPE would by default end
    // the whole test process.
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

bool HttpConnection::waitForHangUp() {
  char buf[4096];
  while (waitReadable())
    if (recv(fd_, buf, sizeof buf, 0) <= 0) return true;
  return false;
}

LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
  if (pipe(stopPipe_) != 0) return;
  listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free one, which getsockname reads back. Any failure leaves port_
  // at 0, and ok() tests that.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  auto* raw = reinterpret_cast<sockaddr*>(&addr);
  if (listenFd_ < 0 || bind(listenFd_, raw, sizeof addr) != 0 || listen(listenFd_, 16) != 0 ||
      getsockname(listenFd_, raw, &len) != 0)
    return;
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
  if (stopPipe_[1] >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t n = write(stopPipe_[1], &byte, 1);
  }
  // The acceptor goes first because it alone adds to connections_; after that the list can be
  // walked without the lock. The descriptors are closed last, as the threads poll them until they
  // end.
  if (acceptor_.joinable()) acceptor_.join();
  for (std::thread& t : connections_)
    t.join();
  for (int fd : {listenFd_, stopPipe_[0], stopPipe_[1]})
    if (fd >= 0) close(fd);
}

std::string LocalHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::acceptLoop() {
  HttpConnection listener(listenFd_, stopPipe_[0]);
  while (listener.waitReadable()) {
    const int fd = accept(listenFd_, nullptr, nullptr);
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

void LocalHttpServer::serve(int fd) {
  HttpConnection connection(fd, stopPipe_[0]);
  std::string request;
  char buf[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    if (!connection.waitReadable()) return;
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    request.append(buf, static_cast<std::size_t>(n));
  }
  // For "GET /a?b=1 HTTP/1.1" the first space is at 3, so start is 4; the next is at 10, and the
  // six characters "/a?b=1" go to the handler, query included.
  const std::size_t start = request.find(' ') + 1;
  handler_(request.substr(start, request.find(' ', start) - start), connection);
}

std::string httpResponse(const std::string& status, const std::string& headers,
                         const std::string& body) {
  return "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

std::string httpResponseWithLength(const std::string& status, const std::string& headers,
                                   const std::string& body) {
  return httpResponse(status, headers + "Content-Length: " + std::to_string(body.size()) + "\r\n",
                      body);
}

}  // namespace testsupport
