// One GET on a libcurl easy handle: its options, a body buffer that refuses to grow past the
// limit, and the finished transfer as a WebResponse. Used only by WebClient's worker thread.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <string>

#include "engine/platform/web_client.h"

namespace engine {

// Whether `url` parses and names http or https.
bool isWebUrl(const std::string& url);

class WebTransfer {
 public:
  WebTransfer(uint64_t id, std::string url, WebOptions options);
  ~WebTransfer();
  WebTransfer(const WebTransfer&) = delete;
  WebTransfer& operator=(const WebTransfer&) = delete;

  // Creates and configures the handle; false (with `error`) when curl refuses.
  bool prepare(std::string& error);
  uint64_t id() const { return id_; }
  CURL* handle() const { return handle_; }
  // Turns the transfer's outcome into the response handed to the caller.
  WebResponse finish(CURLcode result);

 private:
  static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self);

  uint64_t id_;
  std::string url_;
  WebOptions options_;
  CURL* handle_ = nullptr;
  std::string body_;
  bool tooLarge_ = false;
  char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
