// The thread a CAT link holds its conversation on, so that a peer that is slow, silent, floods
// or sends junk never holds the GUI thread. The GUI side queues requests and takes the answers
// once a posted message says some are there; the thread runs each request through the link's
// Conversation, which may hand back any number of answers as they come. Requests of one kind
// are merged while queued, so the queue holds a few entries however often the GUI asks; after a
// request the conversation says whether the reads, or all requests, still queued are dropped.
// The GUI side may wait a short budget for the answers of a peer that answers at once.
//
// Request must have a `kind` member compared with ==, and `isRead()` (a read queued after a
// setting reads anew) and `merges()` (false: never merged, and nothing is merged past it).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gui/event_loop.h"
#include "platform/gui/window_handle.h"

namespace station::cat {

// What becomes of the requests still queued after one has run.
enum class AfterRequest {
  kGoOn,
  kDropReads,  // the reads are dropped, settings still run
  kFail,       // everything is dropped and the worker counts as failed until the next queue
};

template <class Request, class Answer>
class RequestWorker {
 public:
  // The longest the thread stays in one wait before it looks whether it is asked to end.
  static constexpr std::chrono::milliseconds kSlice{50};
  static constexpr std::size_t kMaxQueued = 16;

  // Hands one answer back to the GUI side; the first of a batch is announced.
  using Reply = std::function<void(Answer)>;

  // The link's side of the thread. It is owned by the thread's state, so a thread still busy
  // when the worker has gone keeps it until it ends.
  class Conversation {
   public:
    virtual ~Conversation() = default;
    // Runs `request` on the thread; `stop` turns true when the worker is asked to end.
    virtual AfterRequest converse(const Request& request, const Reply& reply,
                                  const std::atomic<bool>& stop) = 0;
    // The thread's last act, after its last request.
    virtual void finish() {}
  };

  // Answers are announced by posting `message` to `notify`: the first of a batch, and the end
  // of each request.
  RequestWorker(gui::Handle notify, std::uint32_t message,
                std::unique_ptr<Conversation> conversation)
      : state_(std::make_shared<State>(notify, message, std::move(conversation))) {
    std::thread([state = state_] { run(state); }).detach();
  }
  // Ends the thread (end) unless that was asked already.
  ~RequestWorker() {
    if (!endAsked_) end(kSlice);
  }
  RequestWorker(const RequestWorker&) = delete;
  RequestWorker& operator=(const RequestWorker&) = delete;

  // Asks the thread to end and waits for it at most `wait`; a thread still inside a call that
  // takes longer then ends on its own, touching nothing but its own state. Nothing queued
  // afterwards runs.
  void end(std::chrono::milliseconds wait) {
    endAsked_ = true;
    std::unique_lock lock(state_->mutex);
    state_->stop = true;
    state_->wake.notify_all();
    state_->stopped.wait_for(lock, wait, [&] { return state_->finished; });
  }
  // Queues `request` (clearing a failure: the caller means to retry). A request of a kind
  // already queued is merged into that one in its place, unless a setting (for a read) or a
  // request that never merges stands after it. False when the queue is full and the request
  // was dropped.
  bool queue(Request request) {
    std::lock_guard lock(state_->mutex);
    State& s = *state_;
    s.failed = false;
    for (auto it = s.requests.rbegin(); it != s.requests.rend() && request.merges(); ++it) {
      if (it->kind == request.kind) {
        // A later read would read the same; a later setting supersedes.
        *it = std::move(request);
        return true;
      }
      if (!it->merges() || (!it->isRead() && request.isRead())) break;
    }
    if (s.requests.size() >= kMaxQueued) return false;
    s.requests.push_back(std::move(request));
    s.wake.notify_one();
    return true;
  }
  // Waits up to `budget` until nothing is queued or under way; whether it came to that.
  bool waitAnswered(std::chrono::milliseconds budget) const {
    std::unique_lock lock(state_->mutex);
    return state_->answered.wait_for(lock, budget,
                                     [&] { return state_->requests.empty() && !state_->busy; });
  }
  // The answers so far, oldest first.
  std::vector<Answer> take() {
    std::lock_guard lock(state_->mutex);
    return std::exchange(state_->answers, {});
  }
  // Whether the last request failed and nothing was queued since.
  bool failed() const {
    std::lock_guard lock(state_->mutex);
    return state_->failed;
  }
  // Whether nothing is queued, under way or waiting to be taken.
  bool idle() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests.empty() && !state_->busy && state_->answers.empty();
  }
  // Whether nothing is queued or under way: what the thread does not touch until the GUI side
  // queues again.
  bool quiet() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests.empty() && !state_->busy;
  }
  std::size_t queued() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests.size();
  }

 private:
  struct State {
    State(gui::Handle n, std::uint32_t m, std::unique_ptr<Conversation> c)
        : notify(n), message(m), conversation(std::move(c)) {}

    const gui::Handle notify;
    const std::uint32_t message;
    const std::unique_ptr<Conversation> conversation;  // the thread's only
    mutable std::mutex mutex;
    std::condition_variable wake;              // a request queued, or the end asked
    std::condition_variable stopped;           // the thread has left its loop
    mutable std::condition_variable answered;  // a request has run
    std::deque<Request> requests;              // queued, oldest first
    std::vector<Answer> answers;               // not yet taken
    bool busy = false;                         // a request is under way
    bool failed = false;                       // the last request failed; nothing queued since
    bool finished = false;                     // the thread has left its loop
    std::atomic<bool> stop{false};

    void reply(Answer a) {
      std::lock_guard lock(mutex);
      if (stop) return;
      const bool announce = answers.empty();
      answers.push_back(std::move(a));
      if (announce) gui::postMessage(notify, message);
    }
  };

  static void run(const std::shared_ptr<State>& state) {
    State& s = *state;
    const Reply reply = [&s](Answer a) { s.reply(std::move(a)); };
    std::unique_lock lock(s.mutex);
    for (;;) {
      s.wake.wait(lock, [&] { return s.stop || !s.requests.empty(); });
      if (s.stop) break;
      Request r = std::move(s.requests.front());
      s.requests.pop_front();
      s.busy = true;
      lock.unlock();
      const AfterRequest after = s.conversation->converse(r, reply, s.stop);
      lock.lock();
      s.busy = false;
      if (s.stop) break;
      if (after == AfterRequest::kFail) {
        // What was queued would meet the same peer; the GUI side decides when to retry.
        s.failed = true;
        s.requests.clear();
      } else if (after == AfterRequest::kDropReads) {
        std::erase_if(s.requests, [](const Request& q) { return q.isRead(); });
      }
      // Told also when its answers were taken while it still ran, as a GUI side waiting for
      // the thread to be idle waits for a message.
      gui::postMessage(s.notify, s.message);
      s.answered.notify_all();
    }
    lock.unlock();
    s.conversation->finish();
    lock.lock();
    s.finished = true;
    s.stopped.notify_all();
  }

  std::shared_ptr<State> state_;
  bool endAsked_ = false;  // end() was called
};

}  // namespace station::cat
