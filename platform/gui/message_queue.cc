#include "platform/gui/message_queue.h"

namespace gui {

void MessageQueue::post(Handle target, const Message& message) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({target, message});
  }
  posted_.notify_one();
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

MessageQueue& messageQueue() {
  static MessageQueue queue;
  return queue;
}

}  // namespace gui
