/*
 * Moves whole frames over one non-blocking socket. There are two ways to write: send() waits for
 * room until a deadline, while queue() and flush() write what fits and keep the rest in out_. A
 * channel should keep to one of them, because send() does not look at out_ and could cut into a
 * frame waiting there. Reading goes through fill(), which passes raw bytes to the frame reader,
 * from which poll() and await() take whole frames.
 */
#include "platform/ipc/channel.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace ipc {
namespace {

int msLeft(Deadline deadline) {
  // The cast cuts off fractions, so less than one millisecond left counts as 0, the same as a
  // deadline that has passed.
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// What one fill may read: a few frames' worth.
constexpr std::size_t kFillLimit = 4 * kMaxFrame;

}  // namespace

Channel::~Channel() {
  close();
}

void Channel::close() {
  if (fd_ >= 0) ::close(fd_);
  if (writable_ >= 0) ::close(writable_);
  fd_ = writable_ = -1;
  out_.clear();
  outStart_ = 0;
}

bool Channel::queue(const Frame& frame) {
  if (!alive()) return false;
  std::string bytes = encode(frame);
  if (bytes.empty()) return false;
  out_ += bytes;
  if (!flush()) return false;
  if (out_.size() - outStart_ > kMaxOutput) {
    close();
    return false;
  }
  return true;
}

bool Channel::flush() {
  while (fd_ >= 0 && outStart_ < out_.size()) {
    ssize_t n =
        ::send(fd_, out_.data() + outStart_, out_.size() - outStart_, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      outStart_ += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    close();
    return false;
  }
  if (fd_ < 0) return false;
  // Written bytes are cut off only when they are more than half of the buffer, to avoid moving the
  // rest after each small write: of 100 bytes, 60 written leaves 40, while 40 written moves
  // nothing.
  if (outStart_ == out_.size() || outStart_ > out_.size() / 2) {
    out_.erase(0, outStart_);
    outStart_ = 0;
  }
  if (out_.empty()) return true;
  if (writable_ < 0) {
    // Level-triggered: readable for as long as the socket has room, which poll() and the
    // screen's read notifiers can watch.
    writable_ = epoll_create1(EPOLL_CLOEXEC);
    epoll_event e{};
    e.events = EPOLLOUT;
    if (writable_ < 0 || epoll_ctl(writable_, EPOLL_CTL_ADD, fd_, &e) != 0) {
      close();
      return false;
    }
  }
  return true;
}

void Channel::descriptors(std::vector<int>& out) const {
  if (fd_ < 0) return;
  out.push_back(fd_);
  // The epoll descriptor is kept once made. With no output waiting it would be readable nearly all
  // the time and keep the loop awake, so it is listed only while output waits.
  if (hasOutput()) out.push_back(writable_);
}

bool Channel::send(const Frame& frame, Deadline deadline) {
  if (!alive()) return false;
  std::string bytes = encode(frame);
  if (bytes.empty()) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd_, POLLOUT, 0};
      int wait = msLeft(deadline);
      // With a deadline already passed the wait is 0, so a full socket fails at once. Giving up
      // closes the channel, since a frame cut off halfway would put the peer's reader out of step.
      if (wait > 0 && ::poll(&p, 1, wait) > 0 && !(p.revents & (POLLERR | POLLHUP))) continue;
    }
    close();
    return false;
  }
  return true;
}

void Channel::fill() {
  std::size_t taken = 0;
  // Both limits are tested before a read, so one call can pass them by less than one buffer of
  // 8192 bytes.
  while (fd_ >= 0 && reader_.buffered() < kFillLimit && taken < kFillLimit) {
    char buf[8192];
    ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n > 0) {
      reader_.append(buf, static_cast<std::size_t>(n));
      taken += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;
    close();  // the peer closed (a frame it left unfinished is dropped) or the socket failed
  }
}

void serveFrames(Channel& channel, int most, const std::function<void(const Frame&)>& answer) {
  if (channel.hasOutput()) channel.flush();
  for (int n = 0; n < most && channel.alive(); ++n) {
    auto frame = channel.poll();
    if (!frame) break;
    answer(*frame);
  }
}

std::optional<Frame> Channel::poll() {
  std::optional<Frame> frame = reader_.next();
  if (!frame) {
    fill();
    // fill() may have closed the channel at the peer's end of stream, but frames read before that
    // are still handed out, so await() can return an answer sent just before the peer left.
    frame = reader_.next();
  }
  heard_ = heard_ || frame.has_value();
  return frame;
}

std::optional<Frame> Channel::await(Deadline deadline) {
  for (;;) {
    if (auto frame = poll()) return frame;
    if (!alive()) return std::nullopt;
    pollfd p{fd_, POLLIN, 0};
    int wait = msLeft(deadline);
    // A time-out leaves the channel open; the caller decides whether a late answer would do harm.
    if (wait == 0 || ::poll(&p, 1, wait) <= 0) return std::nullopt;
  }
}

}  // namespace ipc
