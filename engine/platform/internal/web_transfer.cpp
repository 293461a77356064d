/*
 * Runs one HTTP or HTTPS GET through a libcurl easy handle and turns the outcome into a
 * WebResponse. prepare() must succeed before the handle is used; during the transfer curl calls
 * onData(), which collects the body up to options_.maxBytes, and finish() then moves that body
 * out, so it is meant for one call. The handle keeps pointers to this object and its error buffer,
 * so the object must stay in place until the transfer ends.
 */
#include "engine/platform/internal/web_transfer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// Without flags curl does not guess a missing scheme, so a bare host name fails to parse and is
// refused.
bool isWebUrl(const std::string& url) {
  CURLU* parsed = curl_url();
  if (!parsed) return false;
  char* scheme = nullptr;
  bool ok = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
  // curl hands the scheme back in lower case.
  ok = ok && (std::string_view(scheme) == "http" || std::string_view(scheme) == "https");
  curl_free(scheme);
  curl_url_cleanup(parsed);
  return ok;
}

WebTransfer::WebTransfer(uint64_t id, std::string url, WebOptions options)
    : id_(id), url_(std::move(url)), options_(options) {}

WebTransfer::~WebTransfer() {
  if (handle_) curl_easy_cleanup(handle_);
}

bool WebTransfer::prepare(std::string& error) {
  handle_ = curl_easy_init();
  if (!handle_) {
    error = "could not create a transfer";
    return false;
  }
  // NaN, infinite or huge timeouts become an hour; nothing may wait forever.
  double ms = options_.timeoutSeconds * 1000.0;
  // The floor of 1 ms matters because curl takes 0 as no timeout: 0 s gives 1 ms, 7200 s gives
  // 3600000 ms.
  ms = std::isfinite(ms) ? std::clamp(ms, 1.0, 3600e3) : 3600e3;
  const auto limit = static_cast<curl_off_t>(
      std::min<std::size_t>(options_.maxBytes, static_cast<std::size_t>(INT64_MAX)));

  CURLcode rc = CURLE_OK;
  // The first failing option stops the rest and keeps its code. The value's type is passed through
  // because curl_easy_setopt is variadic and expects exactly long, curl_off_t or a pointer.
  auto set = [&](CURLoption opt, auto value) {
    if (rc == CURLE_OK) rc = curl_easy_setopt(handle_, opt, value);
  };
  set(CURLOPT_URL, url_.c_str());
  set(CURLOPT_ERRORBUFFER, errorText_);
  // Worker threads must not get signals from curl's resolver timeouts.
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(ms));
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, 5L);
#if LIBCURL_VERSION_NUM >= 0x075500
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  set(CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  set(CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  // Rejects early when the server announces the size; onData enforces it when it does not.
  set(CURLOPT_MAXFILESIZE_LARGE, limit);
  set(CURLOPT_WRITEFUNCTION, &WebTransfer::onData);
  set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  set(CURLOPT_USERAGENT, "commando");
  if (rc != CURLE_OK) {
    error = curl_easy_strerror(rc);
    return false;
  }
  return true;
}

std::size_t WebTransfer::onData(char* data, std::size_t size, std::size_t count, void* self) {
  auto* t = static_cast<WebTransfer*>(self);
  const std::size_t n = size * count;
  // body_ never exceeds maxBytes, so the subtraction cannot wrap. With a limit of 100 and 90 held,
  // 10 more bytes fit and 11 do not.
  if (n > t->options_.maxBytes - t->body_.size()) {
    t->tooLarge_ = true;
    return 0;  // anything but n aborts the transfer
  }
  t->body_.append(data, n);
  return n;
}

WebResponse WebTransfer::finish(CURLcode result) {
  WebResponse r;
  curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &r.status);
  // Checked first, since the abort from onData reaches here as curl's general write error.
  if (tooLarge_ || result == CURLE_FILESIZE_EXCEEDED) {
    r.error = "response larger than " + std::to_string(options_.maxBytes) + " bytes";
  } else if (result != CURLE_OK) {
    r.error = errorText_[0] ? errorText_ : curl_easy_strerror(result);
  } else if (r.status < 200 || r.status > 299) {
    r.error = "HTTP status " + std::to_string(r.status);
    r.body = std::move(body_);
  } else {
    r.ok = true;
    r.body = std::move(body_);
  }
  return r;
}

}  // namespace engine
