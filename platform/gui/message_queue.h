// The GUI thread's queue of posted messages. Any thread may post; only the GUI thread takes
// messages out (event_loop.h). Messages are addressed by handle, so a poster never touches a
// window object; a message for a window that is gone by the time it is taken is dropped.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/gui/messages.h"
#include "platform/gui/window_handle.h"

namespace gui {

struct PostedMessage {
  Handle target = kNoHandle;
  Message message;
};

// First in, first out. Thread-safe.
class MessageQueue {
 public:
  MessageQueue() = default;
  ~MessageQueue();
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  void post(Handle target, const Message& message);
  // The oldest message, removed; nothing when the queue is empty.
  std::optional<PostedMessage> take();
  bool empty() const;
  std::size_t size() const;
  // Drops every queued message (the test driver between tests).
  void clear();
  // Blocks until a message is queued or `deadline` passes; true when one is queued.
  bool waitUntil(std::chrono::steady_clock::time_point deadline);

  // A descriptor that is readable once a message was posted after the last clearWake, for a
  // waiter that also polls other descriptors. Made on first use; owned by the queue.
  int wakeDescriptor();
  void clearWake();

 private:
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<PostedMessage> queue_;  // oldest first
  std::atomic<int> wake_{-1};        // the eventfd written on each post; -1 until asked for
};

// The queue of the process's GUI thread.
MessageQueue& messageQueue();

}  // namespace gui
