/*
 * Moves bytes over a non-blocking descriptor within the limits of a Timeouts record. Both loops
 * try the transfer first, poll when the device has nothing to give or no room, and then try again.
 * The deadline is fixed at the start, so an interrupted call does not extend the total time. What
 * was moved before a time-out or an error stays in the result.
 */
#include "platform/serial/port_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace serial {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline` for poll(); -1 without a deadline.
int remaining(const Clock::time_point* deadline) {
  if (!deadline) return -1;
  // The cast drops fractions, so less than a whole millisecond left counts as expired.
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(std::min<long long>(left.count(), 1 << 30)) : 0;
}

Clock::time_point after(std::uint64_t ms) {
  return Clock::now() + std::chrono::milliseconds(ms);
}

}  // namespace

IoResult readFor(int fd, std::size_t n, const Timeouts& t) {
  IoResult r;
  if (n == 0) return r;
  bool immediate = t.readInterval == kMaxTimeout && t.readMultiplier == 0 && t.readConstant == 0;
  // Reckoned in 64 bits because the product can exceed 32: 500 per byte for 10 bytes plus 1000
  // gives 6000 ms.
  std::uint64_t total = std::uint64_t{t.readMultiplier} * n + t.readConstant;
  Clock::time_point deadline = after(total);
  // kMaxTimeout with a total that is not 0 turns the gap check off and leaves the total as the one
  // limit.
  bool interval = t.readInterval != 0 && t.readInterval != kMaxTimeout;
  r.bytes.reserve(n);
  while (r.bytes.size() < n) {
    char buf[512];
    // Never asks for more than is still missing, so later bytes stay queued for the next read.
    ssize_t got = ::read(fd, buf, std::min(sizeof buf, n - r.bytes.size()));
    if (got > 0) {
      r.bytes.append(buf, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) {  // a non-blocking tty reads 0 only once hung up
      r.error = EIO;
      break;
    }
    if (errno != EAGAIN) {
      r.error = errno;
      break;
    }
    // Reached once the queue is empty, so an immediate read has already taken what was waiting.
    if (immediate) break;
    int wait = total ? remaining(&deadline) : -1;
    // The gap counts from the first byte on, and the shorter limit wins: with an interval of 50
    // and 800 ms left the wait is 50, but 800 while nothing has come.
    if (interval && !r.bytes.empty() && (wait < 0 || wait > static_cast<int>(t.readInterval))) {
      wait = static_cast<int>(t.readInterval);
    }
    if (wait == 0) break;
    pollfd p{fd, POLLIN, 0};
    int ready = ::poll(&p, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      r.error = errno;
      break;
    }
    if (ready == 0) break;  // the total or the gap ran out
    // A hang-up with data still waiting goes round again, so the last bytes are read before the
    // error is reported.
    if ((p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLIN)) {
      r.error = EIO;
      break;
    }
  }
  return r;
}

IoResult writeFor(int fd, std::string_view data, const Timeouts& t) {
  IoResult r;
  std::uint64_t total = std::uint64_t{t.writeMultiplier} * data.size() + t.writeConstant;
  Clock::time_point deadline = after(total);
  while (r.count < data.size()) {
    ssize_t put = ::write(fd, data.data() + r.count, data.size() - r.count);
    if (put > 0) {
      r.count += static_cast<std::size_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno != EAGAIN) {
      r.error = errno;
      break;
    }
    int wait = total ? remaining(&deadline) : -1;
    if (wait == 0) break;
    pollfd p{fd, POLLOUT, 0};
    int ready = ::poll(&p, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    // A time-out leaves error at 0; the caller sees it by count being less than the size of data.
    if (ready <= 0) {
      if (ready < 0) r.error = errno;
      break;
    }
    if (p.revents & (POLLHUP | POLLERR)) {
      r.error = EIO;
      break;
    }
  }
  return r;
}

}  // namespace serial
