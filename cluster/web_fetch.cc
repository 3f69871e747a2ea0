#include "cluster/web_fetch.h"

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/gui/event_loop.h"
#include "platform/net/http_client.h"

namespace cluster {

struct WebPageFetch::Shared {
  explicit Shared(std::string agent) : http(std::move(agent)) { http.abort = &cancelled; }

  std::atomic<bool> cancelled{false};  // ended: a running fetch gives up
  net::HttpClient http;                // used by one worker at a time

  std::mutex mutex;  // guards what follows
  bool running = false;
  std::optional<std::string> page;
  bool tooLong = false;  // the page failed for its length
  gui::Handle window = gui::kNoHandle;
  std::uint32_t message = 0;
};

WebPageFetch::WebPageFetch(std::string agent, std::string_view proxy, int proxyPort)
    : shared_(std::make_shared<Shared>(std::move(agent))) {
  shared_->http.setProxy(proxy);
  shared_->http.setProxyPort(proxyPort);
}

WebPageFetch::~WebPageFetch() {
  end();
}

void WebPageFetch::end() {
  if (!shared_) return;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->cancelled = true;
    shared_->page.reset();
  }
  // A running worker holds the other reference; the connection closes when it lets go.
  shared_.reset();
}

bool WebPageFetch::start(std::string url, gui::Handle window, std::uint32_t message) {
  if (!shared_) return false;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  if (shared_->running || shared_->page) return false;  // a page still waits to be taken
  shared_->window = window;
  shared_->message = message;
  try {
    std::thread(&WebPageFetch::run, shared_, std::move(url)).detach();
  } catch (const std::system_error&) {
    return false;
  }
  shared_->running = true;
  return true;
}

void WebPageFetch::run(std::shared_ptr<Shared> s, std::string url) {
  std::string page = s->cancelled ? std::string() : s->http.fetch(url);
  std::lock_guard<std::mutex> lock(s->mutex);
  s->running = false;
  if (s->cancelled) return;
  s->page = std::move(page);
  s->tooLong = s->http.lastTooLong();
  gui::postMessage(s->window, s->message);
}

std::optional<std::string> WebPageFetch::take(bool* tooLong) {
  if (!shared_) return std::nullopt;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  if (tooLong) *tooLong = shared_->page && shared_->tooLong;
  std::optional<std::string> page = std::move(shared_->page);
  shared_->page.reset();
  return page;
}

}  // namespace cluster
