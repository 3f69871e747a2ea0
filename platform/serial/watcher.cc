#include "platform/serial/watcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/gui/event_loop.h"
#include "platform/gui/messages.h"
#include "platform/serial/line.h"

namespace serial {
namespace {

// While characters wait unread, a new arrival cannot be seen by poll(), so the queue length is
// sampled instead: at once after a change, then ever less often while nothing changes, so that
// characters nobody reads (CAT not reading what the transceiver sends by itself) cost no CPU.
// A read wakes the thread at once (rearm), whatever the period.
constexpr int kRecheckMs = 1;
constexpr int kRecheckMaxMs = 64;

}  // namespace

bool Watcher::start(int fd, gui::Handle window, std::uint32_t mask) {
  if (thread_.joinable()) return false;
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) return false;
  stop_ = false;
  ended_ = false;
  try {
    thread_ = std::thread(&Watcher::run, this, fd, window, mask);
  } catch (const std::system_error&) {
    ::close(wakeFd_);
    wakeFd_ = -1;
    return false;
  }
  return true;
}

void Watcher::rearm() {
  if (!thread_.joinable()) return;
  rearm_ = true;
  std::uint64_t one = 1;
  [[maybe_unused]] ssize_t w = ::write(wakeFd_, &one, sizeof one);
}

bool Watcher::stop() {
  if (!thread_.joinable()) return true;
  stop_ = true;
  std::uint64_t one = 1;
  [[maybe_unused]] ssize_t w = ::write(wakeFd_, &one, sizeof one);
  thread_.join();
  ::close(wakeFd_);
  wakeFd_ = -1;
  return ended_;
}

void Watcher::run(int fd, gui::Handle window, std::uint32_t mask) {
  bool watchRx = (mask & EV_RXCHAR) != 0;
  bool lost = false;  // the device hung up: only the stop is awaited
  int seen = 0;       // characters waiting at the last look
  int recheck = kRecheckMs;
  while (!stop_) {
    pollfd p[2] = {{wakeFd_, POLLIN, 0}, {fd, POLLIN, 0}};
    bool sample = seen > 0 && !lost;
    int count = (lost || sample) ? 1 : 2;
    if (::poll(p, count, sample ? recheck : -1) < 0 && errno != EINTR) break;
    if (p[0].revents & POLLIN) {
      std::uint64_t count;
      [[maybe_unused]] ssize_t r = ::read(wakeFd_, &count, sizeof count);
    }
    if (stop_) break;
    if (lost) continue;
    if (rearm_.exchange(false)) seen = 0;
    int waiting = pendingBytes(fd);
    if (count == 2 && (p[1].revents & (POLLHUP | POLLERR | POLLNVAL)) && waiting == 0) {
      lost = true;
      if (window != gui::kNoHandle) gui::postMessage(window, kWatchErrorMessage, EIO, fd);
      continue;
    }
    if (waiting > seen && watchRx && window != gui::kNoHandle) {
      gui::postMessage(window, gui::WM_COMMNOTIFY, 1, 0);
    }
    recheck = waiting != seen ? kRecheckMs : std::min(recheck * 2, kRecheckMaxMs);
    seen = waiting;
  }
  ended_ = true;
}

}  // namespace serial
