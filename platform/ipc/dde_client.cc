/*
 * Holds one conversation with a DDE service. Connecting, requests, pokes and executes go through
 * transact(), which sends a frame and waits for its answer. Updates may arrive before that answer,
 * so transact() stores them in updates_, and service() delivers them later, ahead of anything
 * still in the socket. Errors pass through fail(), which records the kind before it calls the
 * handler.
 */
#include "platform/ipc/dde_client.h"

#include "platform/ipc/channel.h"
#include "platform/ipc/peer.h"
#include "platform/ipc/runtime_folder.h"

namespace ipc {

DdeClient::DdeClient(std::string service, UpdateHandler onUpdate, ErrorHandler onError)
    : service_(std::move(service)), onUpdate_(std::move(onUpdate)), onError_(std::move(onError)) {}

DdeClient::~DdeClient() {
  disconnect();
}

bool DdeClient::connected() const {
  return channel_ && channel_->alive();
}

void DdeClient::fail(int kind) {
  lastError_ = kind;
  if (onError_) onError_(kind);
}

bool DdeClient::connect(const std::string& topic) {
  // An open conversation is reused, so connecting to a second topic sends only another connect
  // frame.
  if (!connected()) {
    channel_.reset();
    std::string folder = privateFolder("velmar-dde");
    int fd = folder.empty() ? -1 : connectTo(socketPath(folder, service_));
    if (fd < 0) {
      fail(0);
      return false;
    }
    channel_ = std::make_unique<Channel>(fd);
  }
  return transact({Op::kConnect, {topic}}).has_value();
}

std::optional<Frame> DdeClient::transact(const Frame& frame) {
  if (!connected()) {
    fail(0);
    return std::nullopt;
  }
  // Set once, before the loop, so a steady stream of updates cannot stretch the wait for the
  // answer.
  Deadline deadline = std::chrono::steady_clock::now() + transactionTimeout();
  if (!channel_->send(frame, deadline)) {
    fail(0);
    return std::nullopt;
  }
  for (;;) {
    auto answer = channel_->await(deadline);
    if (!answer) {
      // No answer in time or the server went away: the conversation is over.
      channel_.reset();
      fail(0);
      return std::nullopt;
    }
    if (answer->op == Op::kUpdate) {
      updates_.push_back(std::move(*answer));
      continue;
    }
    if (answer->op == Op::kError) {
      // Kinds 1 and 3 are taken as sent; any other text, such as "7", counts as kind 2.
      int kind = answer->field(0) == "1" ? 1 : answer->field(0) == "3" ? 3 : 2;
      fail(kind);
      return std::nullopt;
    }
    return answer;
  }
}

std::optional<std::string> DdeClient::request(const std::string& topic, const std::string& item,
                                              bool link) {
  auto answer = transact({Op::kRequest, {topic, item, link ? "1" : "0"}});
  if (!answer) return std::nullopt;
  return answer->field(0);
}

bool DdeClient::poke(const std::string& topic, const std::string& item, const std::string& data) {
  if (data.size() > kMaxData) {
    fail(1);
    return false;
  }
  return transact({Op::kPoke, {topic, item, data}}).has_value();
}

bool DdeClient::execute(const std::string& topic, const std::string& command) {
  return transact({Op::kExecute, {topic, command}}).has_value();
}

void DdeClient::disconnect() {
  if (connected()) {
    // The deadline is now, so the goodbye is tried without waiting for room.
    channel_->send({Op::kDisconnect, {}}, std::chrono::steady_clock::now());
  }
  channel_.reset();
  updates_.clear();
}

void DdeClient::service() {
  // The condition is tested anew after each delivery because the handler may disconnect. Stored
  // updates are still delivered after the connection is lost.
  while (connected() || !updates_.empty()) {
    if (updates_.empty()) {
      auto frame = channel_->poll();
      if (!frame) break;
      if (frame->op != Op::kUpdate) continue;  // a stray answer is dropped
      updates_.push_back(std::move(*frame));
    }
    Frame f = std::move(updates_.front());
    // Removed before the handler runs, since the handler may start a transaction that adds updates
    // or a disconnect that clears them.
    updates_.pop_front();
    if (onUpdate_) onUpdate_(f.field(0), f.field(1), f.field(2));
  }
}

bool DdeClient::pending() const {
  return !updates_.empty() || (connected() && channel_->pending());
}

void DdeClient::descriptors(std::vector<int>& out) const {
  if (connected()) out.push_back(channel_->fd());
}

}  // namespace ipc
