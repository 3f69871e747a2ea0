/*
 * Posting appends under the mutex, then wakes the consumer in two ways: the condition variable for
 * waitUntil(), and an eventfd for a waiter that polls descriptors. The eventfd exists only after
 * wakeDescriptor() has made it, and messages posted earlier do not make it readable.
 */
#include "platform/gui/message_queue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace gui {

void MessageQueue::post(Handle target, const Message& message) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({target, message});
  }
  posted_.notify_one();
  if (int fd = wake_.load(); fd >= 0) {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(fd, &one, sizeof one);  // a full counter wakes too
  }
}

std::optional<PostedMessage> MessageQueue::take() {
  std::lock_guard lock(mutex_);
  if (queue_.empty()) return std::nullopt;
  PostedMessage m = queue_.front();
  queue_.pop_front();
  return m;
}

bool MessageQueue::empty() const {
  std::lock_guard lock(mutex_);
  return queue_.empty();
}

std::size_t MessageQueue::size() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void MessageQueue::clear() {
  std::lock_guard lock(mutex_);
  queue_.clear();
}

bool MessageQueue::waitUntil(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  return posted_.wait_until(lock, deadline, [this] { return !queue_.empty(); });
}

int MessageQueue::wakeDescriptor() {
  int fd = wake_.load();
  if (fd >= 0) return fd;
  fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  int expected = -1;
  // When two threads make the first call together, the loser closes its own descriptor and returns
  // the winner's, which the failed exchange left in `expected`.
  if (!wake_.compare_exchange_strong(expected, fd)) {
    ::close(fd);
    return expected;
  }
  return fd;
}

void MessageQueue::clearWake() {
  int fd = wake_.load();
  if (fd < 0) return;
  std::uint64_t count;
  // One read zeroes the counter however many posts it holds. Clear before draining the queue, or
  // the wake of a message posted in between is lost.
  [[maybe_unused]] ssize_t n = ::read(fd, &count, sizeof count);
}

MessageQueue::~MessageQueue() {
  if (int fd = wake_.load(); fd >= 0) ::close(fd);
}

MessageQueue& messageQueue() {
  static MessageQueue queue;
  return queue;
}

}  // namespace gui
