/*
 * Runs one GET at a time through libcurl and returns the body, or an empty string with the reason
 * kept in lastError_. fetch() works out the time left, sets every option anew, and lets libcurl
 * call collect() for the data and progress() for the abort flag. The handle is created at the
 * first fetch and kept until close() or the destructor. unanswered_ and tooLong_ are set by each
 * fetch and sort its failure for the caller.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace net {
namespace {

void initialiseOnce() {
  // The global setup serves the whole process, so call_once keeps clients built on several threads
  // from running it twice.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  std::string body;
  std::size_t limit;
  bool overflow = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  std::size_t n = size * count;
  // Tested before appending, so the body never grows past the limit; a body of exactly `limit`
  // bytes still passes.
  if (sink->body.size() + n > sink->limit) {
    sink->overflow = true;
    return 0;  // makes the transfer fail
  }
  sink->body.append(data, n);
  return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* abort = static_cast<const std::atomic<bool>*>(user);
  // A value other than 0 makes libcurl end the transfer.
  return abort && abort->load() ? 1 : 0;
}

}  // namespace

HttpClient::HttpClient(std::string agent) : agent_(std::move(agent)) {
  initialiseOnce();
}

HttpClient::~HttpClient() {
  close();
}

void HttpClient::setProxy(std::string_view host) {
  while (!host.empty() && host.front() == ' ') host.remove_prefix(1);
  while (!host.empty() && host.back() == ' ') host.remove_suffix(1);
  proxy_ = std::string(host);
}

void HttpClient::close() {
  if (handle_) curl_easy_cleanup(static_cast<CURL*>(handle_));
  handle_ = nullptr;
}

std::string HttpClient::fetch(const std::string& url) {
  if (!handle_) handle_ = curl_easy_init();
  CURL* curl = static_cast<CURL*>(handle_);
  // Assumed until the transfer proves otherwise, so the early returns below count as unanswered.
  unanswered_ = true;
  tooLong_ = false;
  if (!curl) {
    lastError_ = "the HTTP client could not start";
    return {};
  }
  std::chrono::milliseconds total = totalTimeout;
  if (deadline != std::chrono::steady_clock::time_point::max()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || (abort && abort->load())) {
      lastError_ = "no answer in the time allowed";
      return {};
    }
    // With 30000 ms allowed but 4000 ms left to the deadline, total is 4000, and the connect
    // time-out below is cut to it as well.
    total = std::min(total, left);
  }
  // Reset drops the options of the last fetch but keeps live connections, so anything this fetch
  // needs must be set again below.
  curl_easy_reset(curl);
  Sink sink{{}, maxBody};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, agent_.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for time-outs, which would be unsound in a program with
  // several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(std::min(connectTimeout, total).count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(total.count()));
  // libcurl calls the progress function only when NOPROGRESS is 0, so without this the abort flag
  // would go unseen.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, abort ? 0L : 1L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, abort);
  curl_easy_setopt(curl, CURLOPT_PROXY, proxy_.c_str());  // "" also ignores the environment's
  if (!proxy_.empty() && proxyPort_ > 0) {
    curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(proxyPort_));
  }
  if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // An overflow also ends with an error code, because collect() took too little, but there the
  // server did answer.
  unanswered_ = code != CURLE_OK && !sink.overflow;
  tooLong_ = sink.overflow;
  if (sink.overflow) {
    lastError_ = "the answer is longer than " + std::to_string(maxBody) + " bytes";
    return {};
  }
  if (code != CURLE_OK) {
    lastError_ = curl_easy_strerror(code);
    return {};
  }
  // curl_easy_perform reports success for a 404 too, so the status needs its own test; unanswered_
  // stays false here.
  if (status >= 400) {
    lastError_ = "the server answered with status " + std::to_string(status);
    return {};
  }
  lastError_.clear();
  return std::move(sink.body);
}

}  // namespace net
