#include "station/links/rigctld_worker.h"

#include <algorithm>
#include <utility>

namespace station::links {

namespace {

using Clock = std::chrono::steady_clock;
using Failure = net::LineClient::Failure;
using Worker = cat::RequestWorker<RigctldRequest, RigctldAnswer>;
constexpr std::chrono::milliseconds kSlice = Worker::kSlice;
constexpr std::chrono::milliseconds kAnswerWait = RigctldWorker::kAnswerWait;

class RigctldConversation final : public Worker::Conversation {
 public:
  cat::AfterRequest converse(const RigctldRequest& r, const Worker::Reply& reply,
                             const std::atomic<bool>& stop) override {
    stop_ = &stop;
    // rigctld now and then drops a connection it has just accepted, and one that was
    // restarted has dropped the old one: a new connection is tried once before the daemon
    // counts as away.
    bool dropped = false;
    RigctldAnswer a = attempt(r, dropped);
    if (a.failed && dropped && !stop) a = attempt(r, dropped);
    const bool failed = a.failed;
    reply(std::move(a));
    return failed ? cat::AfterRequest::kFail : cat::AfterRequest::kGoOn;
  }
  void finish() override { client_.close(); }

 private:
  // One try; `dropped` tells a connection the daemon closed (not one it left silent).
  RigctldAnswer attempt(const RigctldRequest& r, bool& dropped);
  bool connect(const RigctldRequest& r);
  std::optional<std::string> readLine(Clock::time_point until);

  net::LineClient client_;
  const std::atomic<bool>* stop_ = nullptr;  // the worker's, while a request runs
};

bool RigctldConversation::connect(const RigctldRequest& r) {
  // An end asked meanwhile is seen; a refusal comes at once and ends it.
  return !*stop_ && client_.connect(r.host, r.port, kAnswerWait, stop_);
}

std::optional<std::string> RigctldConversation::readLine(Clock::time_point until) {
  while (!*stop_ && client_.connected()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) break;
    if (std::optional<std::string> line = client_.readLine(std::min(left, kSlice))) return line;
  }
  return std::nullopt;
}

RigctldAnswer RigctldConversation::attempt(const RigctldRequest& r, bool& dropped) {
  RigctldAnswer a;
  a.kind = r.kind;
  a.qsoMode = r.qsoMode;
  a.command = r.command;
  bool reached = false;
  auto failure = [&] {
    a.failed = true;
    a.why = client_.failure();
    dropped =
        reached && !client_.connected() && a.why != Failure::kOverlong && a.why != Failure::kFlood;
    client_.close();
    return a;
  };
  dropped = false;
  if (!client_.connected() && !connect(r)) return failure();
  reached = true;
  if (r.kind == RigctldKind::kConnect) {
    a.lines.emplace();
    return a;
  }
  // Answers of an earlier request that came too late are no answer to this one.
  client_.discardPending();
  if (!client_.connected() || !client_.send(r.command)) return failure();
  std::vector<std::string> lines;
  while (int(lines.size()) < r.lines) {
    std::optional<std::string> line = readLine(Clock::now() + kAnswerWait);
    if (!line) return failure();
    // An error report ends the answer early.
    if (line->rfind("RPRT ", 0) == 0) {
      if (*line != "RPRT 0") {
        a.refusal = std::move(*line);
        return a;
      }
      break;
    }
    lines.push_back(std::move(*line));
  }
  a.lines = std::move(lines);
  return a;
}

}  // namespace

RigctldWorker::RigctldWorker(gui::Handle notify, std::uint32_t message)
    : Worker(notify, message, std::make_unique<RigctldConversation>()) {}

}  // namespace station::links
