#include "station/links/rigctld_worker.h"

#include <algorithm>
#include <utility>

#include "platform/gui/event_loop.h"

namespace station::links {

namespace {

using Clock = std::chrono::steady_clock;
using Failure = net::LineClient::Failure;

bool isRead(RigctldWorker::Kind kind) {
  return kind != RigctldWorker::Kind::kSetQrg && kind != RigctldWorker::Kind::kSetMode;
}

}  // namespace

struct RigctldWorker::State {
  State(gui::Handle n, std::uint32_t m) : notify(n), message(m) {}

  const gui::Handle notify;
  const std::uint32_t message;
  mutable std::mutex mutex;
  std::condition_variable wake;      // a request queued, or the end asked
  std::condition_variable stopped;   // the thread has left its loop
  std::condition_variable answered;  // an answer was added
  std::deque<Request> requests;      // queued, oldest first
  std::vector<Answer> answers;       // not yet taken
  bool busy = false;                 // a request is under way
  bool failed = false;               // the last conversation failed; nothing queued since
  bool finished = false;             // the thread has left its loop
  std::atomic<bool> stop{false};
  net::LineClient client;  // the thread's only

  // One request's conversation; runs on the thread without the lock.
  Answer converse(const Request& r);
  // One try of it; `dropped` tells a connection the daemon closed (not one it left silent).
  Answer attempt(const Request& r, bool& dropped);
  bool connect(const Request& r);
  std::optional<std::string> readLine(Clock::time_point until);
};

RigctldWorker::RigctldWorker(gui::Handle notify, std::uint32_t message)
    : state_(std::make_shared<State>(notify, message)) {
  std::thread([state = state_] { run(state); }).detach();
}

RigctldWorker::~RigctldWorker() {
  std::unique_lock lock(state_->mutex);
  state_->stop = true;
  state_->wake.notify_all();
  // Every wait of the thread but a name lookup ends within a slice.
  state_->stopped.wait_for(lock, kSlice, [&] { return state_->finished; });
}

bool RigctldWorker::queue(Request request) {
  std::lock_guard lock(state_->mutex);
  State& s = *state_;
  s.failed = false;
  for (auto it = s.requests.rbegin(); it != s.requests.rend(); ++it) {
    if (it->kind == request.kind) {
      // A later read of the same kind would read the same; a later setting supersedes.
      *it = std::move(request);
      return true;
    }
    if (!isRead(it->kind) && isRead(request.kind)) break;
  }
  if (s.requests.size() >= kMaxQueued) return false;
  s.requests.push_back(std::move(request));
  s.wake.notify_one();
  return true;
}

bool RigctldWorker::waitAnswered(std::chrono::milliseconds budget) const {
  std::unique_lock lock(state_->mutex);
  return state_->answered.wait_for(lock, budget,
                                   [&] { return state_->requests.empty() && !state_->busy; });
}

std::vector<RigctldWorker::Answer> RigctldWorker::take() {
  std::lock_guard lock(state_->mutex);
  return std::exchange(state_->answers, {});
}

bool RigctldWorker::failed() const {
  std::lock_guard lock(state_->mutex);
  return state_->failed;
}

bool RigctldWorker::idle() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests.empty() && !state_->busy && state_->answers.empty();
}

std::size_t RigctldWorker::queued() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests.size();
}

void RigctldWorker::run(const std::shared_ptr<State>& state) {
  State& s = *state;
  std::unique_lock lock(s.mutex);
  for (;;) {
    s.wake.wait(lock, [&] { return s.stop || !s.requests.empty(); });
    if (s.stop) break;
    Request r = std::move(s.requests.front());
    s.requests.pop_front();
    s.busy = true;
    lock.unlock();
    Answer a = s.converse(r);
    lock.lock();
    s.busy = false;
    if (s.stop) break;
    if (a.failed) {
      // What was queued would meet the same daemon; the GUI side decides when to retry.
      s.failed = true;
      s.requests.clear();
    }
    const bool announce = s.answers.empty();
    s.answers.push_back(std::move(a));
    if (announce) gui::postMessage(s.notify, s.message);
    s.answered.notify_all();
  }
  s.client.close();
  s.finished = true;
  s.stopped.notify_all();
}

bool RigctldWorker::State::connect(const Request& r) {
  const Clock::time_point until = Clock::now() + kAnswerWait;
  // In slices, so that an end asked meanwhile is seen; a refusal comes at once and ends it.
  while (!stop) {
    const Clock::time_point started = Clock::now();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - started);
    if (left.count() <= 0) return false;
    if (client.connect(r.host, r.port, std::min(left, kSlice))) return true;
    if (Clock::now() - started < kSlice / 2) return false;
  }
  return false;
}

std::optional<std::string> RigctldWorker::State::readLine(Clock::time_point until) {
  while (!stop && client.connected()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) break;
    if (std::optional<std::string> line = client.readLine(std::min(left, kSlice))) return line;
  }
  return std::nullopt;
}

RigctldWorker::Answer RigctldWorker::State::converse(const Request& r) {
  // rigctld now and then drops a connection it has just accepted, and one that was restarted
  // has dropped the old one: a new connection is tried once before the daemon counts as away.
  bool dropped = false;
  Answer a = attempt(r, dropped);
  if (a.failed && dropped && !stop) a = attempt(r, dropped);
  return a;
}

RigctldWorker::Answer RigctldWorker::State::attempt(const Request& r, bool& dropped) {
  Answer a;
  a.kind = r.kind;
  a.qsoMode = r.qsoMode;
  bool reached = false;
  auto failure = [&] {
    a.failed = true;
    a.why = client.failure();
    dropped =
        reached && !client.connected() && a.why != Failure::kOverlong && a.why != Failure::kFlood;
    client.close();
    return a;
  };
  dropped = false;
  if (!client.connected() && !connect(r)) return failure();
  reached = true;
  if (r.kind == Kind::kConnect) {
    a.lines.emplace();
    return a;
  }
  // Answers of an earlier request that came too late are no answer to this one.
  client.discardPending();
  if (!client.connected() || !client.send(r.command)) return failure();
  std::vector<std::string> lines;
  while (int(lines.size()) < r.lines) {
    std::optional<std::string> line = readLine(Clock::now() + kAnswerWait);
    if (!line) return failure();
    // An error report ends the answer early.
    if (line->rfind("RPRT ", 0) == 0) {
      if (*line != "RPRT 0") return a;
      break;
    }
    lines.push_back(std::move(*line));
  }
  a.lines = std::move(lines);
  return a;
}

}  // namespace station::links
