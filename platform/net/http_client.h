// GET requests over HTTP and HTTPS, synchronous for the thread that asks, so the GUI thread
// leaves them to a worker. A failure is an empty answer; lastError() says why, in words that
// never hold the address (its query may carry a password). One client serves one thread at a
// time.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace net {

class HttpClient {
 public:
  // `agent` is sent as the User-Agent header.
  explicit HttpClient(std::string agent);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The proxy host (blanks around it dropped; empty: none, and no proxy from the environment
  // either) and its port (0: the scheme's default). The port belongs to the proxy; without one
  // the address's own port applies.
  void setProxy(std::string_view host);
  const std::string& proxy() const { return proxy_; }
  void setProxyPort(int port) { proxyPort_ = port; }
  int proxyPort() const { return proxyPort_; }

  std::chrono::milliseconds connectTimeout{10000};
  std::chrono::milliseconds totalTimeout{30000};
  // Every fetch also ends by this point, so requests that belong together share one time
  // budget; max() for none.
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  // A fetch under way gives up soon after *abort turns true (any thread may set it). Not owned;
  // null for none.
  const std::atomic<bool>* abort = nullptr;
  // A file of CA certificates to trust instead of the system's (a private CA); "" for the system's.
  std::string caFile;
  // Answers longer than this are refused whole, so a parser never sees a cut page.
  std::size_t maxBody = 4 * 1024 * 1024;

  // The body of the answer to GET `url` (http or https; redirects followed within those), bytes
  // as received. "" when the request fails, times out, is answered with a status of 400 or
  // above or the body exceeds maxBody.
  std::string fetch(const std::string& url);
  const std::string& lastError() const { return lastError_; }
  // Whether the last fetch failed for want of a usable answer: no connection, a time-out, the
  // deadline or abort, a broken reply. An answer refused by status or size is not counted.
  bool lastUnanswered() const { return unanswered_; }
  // Whether the last fetch was refused for a body longer than maxBody.
  bool lastTooLong() const { return tooLong_; }
  // Ends the kept connection; harmless when there is none.
  void close();

 private:
  std::string agent_;
  std::string proxy_;
  int proxyPort_ = 0;
  void* handle_ = nullptr;  // the transfer handle, kept so connections are reused
  std::string lastError_;
  bool unanswered_ = false;
  bool tooLong_ = false;
};

}  // namespace net
