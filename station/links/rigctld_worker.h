// The rig daemon's conversation, held on a thread of its own (request_worker.h): a request is a
// command and the answer lines it waits for. The thread connects when it has to, waits at most
// kAnswerWait for a connection and for each answer line, and reads through net::LineClient,
// whose buffer and line length are bounded.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/window_handle.h"
#include "platform/net/line_client.h"
#include "station/cat/request_worker.h"

namespace station::links {

enum class RigctldKind { kConnect, kMode, kQrg, kSmeter, kSetQrg, kSetMode };

struct RigctldRequest {
  RigctldKind kind = RigctldKind::kConnect;
  std::string command;  // empty for kConnect
  int lines = 0;        // answer lines awaited; an "RPRT" line ends them early
  std::string host;     // where to connect when not connected
  int port = 0;
  std::string qsoMode;  // the S-meter read's mode, handed back with the answer

  bool isRead() const { return kind != RigctldKind::kSetQrg && kind != RigctldKind::kSetMode; }
  bool merges() const { return true; }
};

struct RigctldAnswer {
  RigctldKind kind = RigctldKind::kConnect;
  // The lines; nullopt for an error report ("RPRT -n") and after a failure.
  std::optional<std::vector<std::string>> lines;
  bool failed = false;  // away, silent, or closed for flooding / an endless line
  net::LineClient::Failure why = net::LineClient::Failure::kNone;
  std::string qsoMode;
  std::string command;  // as sent
  std::string refusal;  // the error report ("RPRT -9"), empty when none came
};

// After a failure the worker drops what is queued and counts as failed until the GUI side
// queues again, which it does only when it means to retry.
class RigctldWorker : public cat::RequestWorker<RigctldRequest, RigctldAnswer> {
 public:
  static constexpr std::chrono::milliseconds kAnswerWait{1000};
  using Kind = RigctldKind;
  using Request = RigctldRequest;
  using Answer = RigctldAnswer;

  // Answers are announced by posting `message` to `notify`.
  RigctldWorker(gui::Handle notify, std::uint32_t message);
};

}  // namespace station::links
