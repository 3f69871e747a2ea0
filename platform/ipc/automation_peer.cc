/*
 * Carries AutomationObject calls over a local socket, one frame out and one frame back. On the
 * calling side connectObject opens the socket and asks for an object, and the RemoteObject it
 * returns turns each method into a frame and waits for the reply until a deadline. On the serving
 * side service() admits peers, runs their frames through answer() and drops dead conversations.
 * Frames carry no call number, so a reply is matched to its request by order alone.
 */
#include "platform/ipc/automation_peer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

#include "platform/ipc/channel.h"
#include "platform/ipc/frame.h"
#include "platform/ipc/intake.h"
#include "platform/ipc/peer.h"
#include "platform/ipc/runtime_folder.h"
#include "platform/xbase/error_handler.h"

namespace ipc {
namespace {

constexpr std::string_view kFolder = "velmar-ole";
// Frames one conversation may have served per pump, so a flooding peer cannot hold the thread.
constexpr int kFramesPerPump = 64;

Deadline replyDeadline() {
  return std::chrono::steady_clock::now() + transactionTimeout();
}

Frame failure(std::string description) {
  return {Op::kError, {std::move(description)}};
}

// The call's result and the arguments as the call left them (by reference).
Frame result(const xbase::Value& value, const std::vector<xbase::Value>& args = {}) {
  Frame f{Op::kData, {encodeValue(value)}};
  for (const auto& a : args) f.fields.push_back(encodeValue(a));
  return f;
}

// An object in another process.
class RemoteObject : public AutomationObject {
 public:
  explicit RemoteObject(std::unique_ptr<Channel> channel) : channel_(std::move(channel)) {}

  xbase::Value get(std::string_view property) override {
    return decodeValue(transact("Get", {Op::kGet, {std::string(property)}}).field(0));
  }
  void put(std::string_view property, const xbase::Value& value) override {
    transact("Put", {Op::kPut, {std::string(property), encodeValue(value)}});
  }
  xbase::Value call(std::string_view method, std::vector<xbase::Value>& args) override {
    // The method name takes one field, which leaves kMaxFields - 1 for the arguments.
    if (args.size() + 1 > kMaxFields) raiseAutomationError("Call", "Too many arguments");
    Frame f{Op::kCall, {std::string(method)}};
    for (const auto& a : args) f.fields.push_back(encodeValue(a));
    Frame answer = transact("Call", f);
    // Field 0 of the answer is the result and field i + 1 is argument i, so with two arguments
    // fields 1 and 2 go to args[0] and args[1]. An answer with fewer fields leaves the remaining
    // arguments as they were.
    for (std::size_t i = 0; i < args.size() && i + 1 < answer.fields.size(); ++i)
      args[i] = decodeValue(answer.fields[i + 1]);
    return decodeValue(answer.field(0));
  }
  std::optional<std::string> memberOf(std::int32_t dispid) const override {
    auto answer =
        const_cast<RemoteObject*>(this)->exchange({Op::kMember, {std::to_string(dispid)}});
    // A lost server and an unknown id both end as nothing here, so invoke() reports either one as
    // an unknown dispatch id.
    if (!answer || answer->op != Op::kData) return std::nullopt;
    return answer->field(0);
  }

 private:
  // One deadline spans the send and the wait. A time-out closes the channel, so later calls on the
  // same object fail at once instead of waiting again.
  std::optional<Frame> exchange(const Frame& frame) {
    Deadline deadline = replyDeadline();
    if (!channel_->send(frame, deadline)) return std::nullopt;
    auto answer = channel_->await(deadline);
    if (!answer) channel_->close();  // a late answer would be taken for the next call's
    return answer;
  }
  // raiseAutomationError does not return, so each check can rely on the one before it, and the
  // frame handed back is a data frame.
  Frame transact(std::string_view operation, const Frame& frame) {
    auto answer = exchange(frame);
    if (!answer) raiseAutomationError(operation, "The automation server does not answer");
    if (answer->op == Op::kError) raiseAutomationError(operation, answer->field(0));
    if (answer->op != Op::kData) raiseAutomationError(operation, "Unexpected answer");
    return std::move(*answer);
  }

  std::unique_ptr<Channel> channel_;
};

}  // namespace

bool sameProgId(std::string_view a, std::string_view b) {
  // The four-iterator form of equal also compares lengths, so "abc" does not match "abcd". The
  // casts are needed because tolower is undefined for negative char values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string encodeValue(const xbase::Value& value) {
  if (value.isString()) return "s" + value.asString();
  if (value.isLogic()) return value.asLogic() ? "l1" : "l0";
  if (value.isNumber()) {
    char buf[64];
    // to_chars ignores the locale, so both processes agree on the decimal point: 0.5 travels as
    // "n0.5".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value.asNumber());
    return ec == std::errc() ? "n" + std::string(buf, end) : "u";
  }
  return "u";
}

xbase::Value decodeValue(std::string_view text) {
  // Has to come before the substr(1) below, which throws on an empty text.
  if (text.empty()) return {};
  std::string_view rest = text.substr(1);
  switch (text[0]) {
    case 's':
      return xbase::Value(std::string(rest));
    case 'l':
      if (rest == "0" || rest == "1") return xbase::Value(rest == "1");
      return {};
    case 'n': {
      double d = 0;
      auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), d);
      // The number must use up the whole text: "n12" reads as 12, while "n12x" stops at the x and
      // reads as nothing.
      if (ec == std::errc() && end == rest.data() + rest.size()) return xbase::Value(d);
      return {};
    }
  }
  return {};
}

struct AutomationService::Conversation {
  explicit Conversation(int fd) : channel(fd) {}
  Channel channel;
  std::unique_ptr<AutomationObject> object;  // null until the peer asked to create it
};

AutomationService::AutomationService(std::string progId, AutomationFactory factory)
    : progId_(std::move(progId)), factory_(std::move(factory)) {
  std::string folder = privateFolder(kFolder);
  // Without a folder listenFd_ stays -1, and service() and descriptors() then have nothing to do.
  if (folder.empty()) return;
  path_ = socketPath(folder, progId_);
  listenFd_ = listenAt(path_);
}

AutomationService::~AutomationService() {
  conversations_.clear();
  // The path is removed only when this service made the socket; otherwise it may belong to another
  // process that serves the ProgID.
  if (listenFd_ >= 0) {
    ::close(listenFd_);
    unlink(path_.c_str());
  }
}

void AutomationService::service() {
  if (listenFd_ < 0) return;
  admit(listenFd_, conversations_);
  for (auto& c : conversations_) {
    Conversation& conversation = *c;
    serveFrames(c->channel, kFramesPerPump, [&](const Frame& f) { answer(conversation, f); });
  }
  // answer() only closes a channel. Its conversation is erased here, after the loop, so the
  // references used while serving stay valid.
  std::erase_if(conversations_, [](const auto& c) { return !c->channel.alive(); });
}

// Handles one frame of a conversation. Until the object exists only a create frame for this ProgID
// is accepted; after that each known request gets exactly one reply, which keeps the caller's
// request and reply order intact.
void AutomationService::answer(Conversation& c, const Frame& f) {
  if (!c.object) {
    // The first frame creates the object; anything else ends the conversation.
    if (f.op == Op::kCreate && sameProgId(f.field(0), progId_) && factory_) {
      // The factory may raise an error or simply return null. Both reach the peer as an error
      // frame, the second with the fixed text below.
      std::optional<xbase::Error> error = xbase::trapError([&] { c.object = factory_(); });
      if (c.object) {
        c.channel.queue({Op::kOk, {}});
        return;
      }
      c.channel.queue(failure(error ? error->description : "The object cannot be made"));
    }
    c.channel.close();
    return;
  }
  Frame reply;
  auto run = [&] {
    switch (f.op) {
      case Op::kGet:
        reply = result(c.object->get(f.field(0)));
        break;
      case Op::kPut:
        c.object->put(f.field(0), decodeValue(f.field(1)));
        // A put has no result, but transact() on the calling side accepts only a data frame as
        // success, so an encoded "nothing" is sent.
        reply = {Op::kData, {"u"}};
        break;
      case Op::kCall: {
        std::vector<xbase::Value> args;
        // Starts at 1 because field 0 is the method name. The call may change args in place, and
        // result() sends them back behind the value.
        for (std::size_t i = 1; i < f.fields.size(); ++i) args.push_back(decodeValue(f.fields[i]));
        xbase::Value value = c.object->call(f.field(0), args);
        reply = result(value, args);
        break;
      }
      case Op::kMember: {
        std::int32_t dispid = 0;
        const std::string& text = f.field(0);
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), dispid);
        auto member = ec == std::errc() && end == text.data() + text.size()
                          ? c.object->memberOf(dispid)
                          : std::nullopt;
        // The member name travels bare, without the type letter of encodeValue;
        // RemoteObject::memberOf reads it the same way.
        reply = member ? Frame{Op::kData, {*member}} : failure("Unknown dispatch id " + text);
        break;
      }
      default:
        c.channel.close();  // a peer that breaks the protocol
        return;
    }
  };
  // An error raised by the object becomes the reply, and the conversation goes on with the same
  // object.
  if (std::optional<xbase::Error> error = xbase::trapError(run))
    reply = failure(error->description);
  if (c.channel.alive()) c.channel.queue(reply);
}

void AutomationService::descriptors(std::vector<int>& out) const {
  if (listenFd_ >= 0) out.push_back(listenFd_);
  for (const auto& c : conversations_) c->channel.descriptors(out);
}

// A turn that stops at kFramesPerPump can leave whole frames in a reader. No descriptor announces
// those, so the loop has to learn of them here.
bool AutomationService::pending() const {
  return std::any_of(conversations_.begin(), conversations_.end(),
                     [](const auto& c) { return c->channel.pending(); });
}

std::unique_ptr<AutomationObject> connectObject(std::string_view progId) {
  std::string folder = privateFolder(kFolder);
  if (folder.empty()) return nullptr;
  int fd = connectTo(socketPath(folder, progId));
  if (fd < 0) return nullptr;
  auto channel = std::make_unique<Channel>(fd);
  Deadline deadline = replyDeadline();
  if (!channel->send({Op::kCreate, {std::string(progId)}}, deadline)) return nullptr;
  auto answer = channel->await(deadline);
  // Returning null destroys the channel, which closes the socket and so ends the conversation on
  // the serving side too.
  if (!answer || answer->op != Op::kOk) return nullptr;
  return std::make_unique<RemoteObject>(std::move(channel));
}

}  // namespace ipc
