// The rig daemon's conversation, held on a thread of its own so that a daemon that is slow,
// silent, floods or sends junk never holds the GUI thread: the GUI side queues requests (a
// command and the answer lines it waits for) and takes the answers once a posted message says
// some are there. The thread connects when it has to, waits at most kAnswerWait for a
// connection and for each answer line, and reads through net::LineClient, whose buffer and
// line length are bounded. After a failure it drops what is queued and takes nothing until the
// GUI side queues again, which it does only when it means to retry. Requests of one kind are
// merged while queued, so the queue holds a few entries however often the GUI asks. The GUI
// side may wait a short budget for the answers of a daemon that answers at once.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/window_handle.h"
#include "platform/net/line_client.h"

namespace station::links {

class RigctldWorker {
 public:
  static constexpr std::chrono::milliseconds kAnswerWait{1000};
  // The longest the thread stays in one wait before it looks whether it is asked to end.
  static constexpr std::chrono::milliseconds kSlice{50};
  static constexpr std::size_t kMaxQueued = 16;

  enum class Kind { kConnect, kMode, kQrg, kSmeter, kSetQrg, kSetMode };

  struct Request {
    Kind kind = Kind::kConnect;
    std::string command;  // empty for kConnect
    int lines = 0;        // answer lines awaited; an "RPRT" line ends them early
    std::string host;     // where to connect when not connected
    int port = 0;
    std::string qsoMode;  // the S-meter read's mode, handed back with the answer
  };

  struct Answer {
    Kind kind = Kind::kConnect;
    // The lines; nullopt for an error report ("RPRT -n") and after a failure.
    std::optional<std::vector<std::string>> lines;
    bool failed = false;  // away, silent, or closed for flooding / an endless line
    net::LineClient::Failure why = net::LineClient::Failure::kNone;
    std::string qsoMode;
  };

  // Answers are announced by posting `message` to `notify` (once per batch).
  RigctldWorker(gui::Handle notify, std::uint32_t message);
  // Asks the thread to end and waits for it at most a slice; a thread still inside a system
  // call (a name lookup) then ends on its own, touching nothing but its own state.
  ~RigctldWorker();
  RigctldWorker(const RigctldWorker&) = delete;
  RigctldWorker& operator=(const RigctldWorker&) = delete;

  // Queues `request` (clearing a failure: the caller means to retry). A read of a kind already
  // queued, with no setting after it, is merged into that one; a setting of a kind already
  // queued replaces that one's command in its place. False when the queue is full and the
  // request was dropped.
  bool queue(Request request);
  // Waits up to `budget` until nothing is queued or under way; whether it came to that.
  bool waitAnswered(std::chrono::milliseconds budget) const;
  // The answers so far, oldest first.
  std::vector<Answer> take();
  // Whether the last conversation failed and nothing was queued since.
  bool failed() const;
  // Whether nothing is queued, under way or waiting to be taken.
  bool idle() const;
  std::size_t queued() const;

 private:
  struct State;
  static void run(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
};

}  // namespace station::links
