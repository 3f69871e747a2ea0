#include "lookups/online_lookups.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/gui/event_loop.h"
#include "platform/xbase/clock.h"

namespace lookups {
namespace {

struct Outage {
  std::string reason;
  bool reported = false;
  std::optional<xbase::Clock::TimePoint> seen;  // when a caller first found it, on its thread
};

// A server that gave no answer is left alone this long, then asked again: a link that dropped
// (a router restarting, the Wi-Fi gone for a while) serves again without a restart.
constexpr auto kOutageRetry = std::chrono::minutes(5);

// Workers write, the GUI thread reads. Never destroyed: a worker may outlive main().
struct Outages {
  std::mutex mutex;
  std::map<std::size_t, Outage> bySettings;
};

Outages& outages() {
  static Outages* all = new Outages;
  return *all;
}

std::atomic<std::chrono::milliseconds> budget{radio::OnlineCallbookSettings{}.budget};

void noteOutage(std::size_t key, const std::string& reason) {
  std::lock_guard<std::mutex> lock(outages().mutex);
  outages().bySettings.try_emplace(key, Outage{reason});
}

// Only a hash: the memory must not hold another copy of the password.
std::size_t keyOf(const radio::OnlineCallbookSettings& s, const std::string& xmlBase) {
  return std::hash<std::string>{}(std::string(s.xml ? "1" : "0") + '\n' + s.user + '\n' +
                                  s.password + '\n' + s.address + '\n' + s.proxy + '\n' +
                                  std::to_string(s.proxyPort) + '\n' + xmlBase);
}

}  // namespace

struct OnlineLookups::Shared {
  explicit Shared(radio::OnlineCallbookSettings settings, std::string xmlBase)
      : book(std::move(settings), std::move(xmlBase)) {
    book.setAbort(&cancelled);
  }

  std::atomic<bool> cancelled{false};  // ended: a running look-up gives up
  std::mutex bookMutex;                // held by whoever looks up
  radio::OnlineCallbook book;

  std::mutex mutex;  // guards what follows
  bool running = false;
  std::optional<std::string> waiting;  // the newest call asked while a look-up ran
  gui::Handle window = gui::kNoHandle;
  std::uint32_t message = 0;
  std::optional<std::pair<std::string, radio::OnlineAnswer>> done;  // call and its answer
  std::size_t key = 0;
};

OnlineLookups::OnlineLookups(radio::OnlineCallbookSettings settings, std::string xmlBase)
    : settingsKey_(keyOf(settings, xmlBase)) {
  shared_ = std::make_shared<Shared>(std::move(settings), std::move(xmlBase));
  shared_->key = settingsKey_;
  host_ = shared_->book.hostAddress();
}

OnlineLookups::~OnlineLookups() {
  end();
}

void OnlineLookups::end() {
  if (!shared_) return;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->cancelled = true;
    shared_->waiting.reset();
    shared_->done.reset();
  }
  // A running worker holds the other reference; the connection closes when it lets go.
  shared_.reset();
}

std::string OnlineLookups::hostAddress() const {
  return host_;
}

std::string OnlineLookups::outage() const {
  std::lock_guard<std::mutex> lock(outages().mutex);
  auto& all = outages().bySettings;
  auto it = all.find(settingsKey_);
  if (it == all.end()) return {};
  // Timed on the asking thread: the worker that noted the outage reads no clock.
  const xbase::Clock::TimePoint now = xbase::clock().now();
  Outage& o = it->second;
  if (!o.seen) {
    o.seen = now;
  } else if (now - *o.seen >= kOutageRetry || now < *o.seen) {
    all.erase(it);
    return {};
  }
  return o.reason;
}

std::string OnlineLookups::takeOutageReport() const {
  std::lock_guard<std::mutex> lock(outages().mutex);
  auto& all = outages().bySettings;
  auto it = all.find(settingsKey_);
  if (it == all.end() || it->second.reported) return {};
  it->second.reported = true;
  return it->second.reason;
}

bool OnlineLookups::start(std::string call, gui::Handle window, std::uint32_t message) {
  if (!shared_ || !outage().empty()) return false;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->window = window;
  shared_->message = message;
  shared_->done.reset();
  if (shared_->running) {
    shared_->waiting = std::move(call);
    return true;
  }
  try {
    std::thread(&OnlineLookups::run, shared_, std::move(call)).detach();
  } catch (const std::system_error&) {
    return false;
  }
  shared_->running = true;
  return true;
}

void OnlineLookups::run(std::shared_ptr<Shared> s, std::string call) {
  for (;;) {
    radio::OnlineAnswer answer;
    {
      std::lock_guard<std::mutex> lock(s->bookMutex);
      if (!s->cancelled) answer = s->book.lookUp(call);
    }
    if (!answer.unanswered.empty()) noteOutage(s->key, answer.unanswered);
    std::lock_guard<std::mutex> lock(s->mutex);
    if (s->cancelled) {
      s->running = false;
      return;
    }
    // A newer call replaces this answer, unless the server is gone and would not be asked.
    if (s->waiting && answer.unanswered.empty()) {
      call = std::move(*s->waiting);
      s->waiting.reset();
      continue;
    }
    s->waiting.reset();
    s->done.emplace(std::move(call), std::move(answer));
    s->running = false;
    gui::postMessage(s->window, s->message);
    return;
  }
}

std::optional<radio::OnlineAnswer> OnlineLookups::take(std::string_view call) {
  if (!shared_) return std::nullopt;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  if (!shared_->done) return std::nullopt;
  auto done = std::move(*shared_->done);
  shared_->done.reset();
  if (done.first != call) return std::nullopt;
  return std::move(done.second);
}

bool OnlineLookups::busy() const {
  if (!shared_) return false;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->running;
}

radio::OnlineAnswer OnlineLookups::lookUpNow(std::string_view call) {
  if (!shared_ || !outage().empty()) return {};
  radio::OnlineAnswer answer;
  {
    std::lock_guard<std::mutex> lock(shared_->bookMutex);
    answer = shared_->book.lookUp(call);
  }
  if (!answer.unanswered.empty()) noteOutage(settingsKey_, answer.unanswered);
  return answer;
}

void forgetOnlineOutages() {
  std::lock_guard<std::mutex> lock(outages().mutex);
  outages().bySettings.clear();
}

OnlineBudgetGuard::OnlineBudgetGuard(std::chrono::milliseconds b) : previous_(budget.load()) {
  budget = b;
}

OnlineBudgetGuard::~OnlineBudgetGuard() {
  budget = previous_;
}

std::chrono::milliseconds onlineBudget() {
  return budget.load();
}

}  // namespace lookups
