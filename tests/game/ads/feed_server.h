// The cross-promotion feed tests' answers on the shared local server (127.0.0.1, ephemeral
// port): each path answers with the raw response it was given; "endless" answers misbehave on
// purpose. Every response closes its connection.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "tests/support/local_http_server.h"

namespace adstest {

class FeedServer {
 public:
  FeedServer();

  bool ok() const { return server_.ok(); }
  std::string url(const std::string& path) const { return server_.url(path); }
  // A 200 answer with that content type and body.
  void serve(const std::string& path, const std::string& contentType, const std::string& body);
  // Any raw answer, status line and headers included.
  void serveRaw(const std::string& path, const std::string& raw);
  // Bytes without end until the client hangs up.
  void serveEndless(const std::string& path);

 private:
  void answer(const std::string& path, testsupport::HttpConnection& c);

  std::mutex mutex_;
  std::map<std::string, std::string> routes_;  // "" marks an endless answer
  testsupport::LocalHttpServer server_;        // last: stopped before the routes go
};

}  // namespace adstest
