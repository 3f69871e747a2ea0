// The client side of the DDE stand-in: one conversation with a service. Transactions are
// synchronous and bounded by transactionTimeout(); hot-link updates are delivered by pump().
// Errors reach the error handler before the call that met them returns, with the kinds
// 0 no server answered, 1 out of memory (a poke the server would not take), 2 topic not found,
// 3 item not found.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ipc/frame.h"
#include "platform/ipc/hub.h"

namespace ipc {

class Channel;

class DdeClient : public Pollable {
 public:
  using UpdateHandler = std::function<void(const std::string& topic, const std::string& item,
                                           const std::string& data)>;
  using ErrorHandler = std::function<void(int kind)>;

  DdeClient(std::string service, UpdateHandler onUpdate = {}, ErrorHandler onError = {});
  ~DdeClient() override;

  // Opens the conversation on `topic`. False (and kind 0 or 2) when it cannot.
  bool connect(const std::string& topic);
  bool connected() const;
  // The item's value; with `link` the server also sends each later update of it.
  std::optional<std::string> request(const std::string& topic, const std::string& item,
                                     bool link = false);
  bool poke(const std::string& topic, const std::string& item, const std::string& data);
  bool execute(const std::string& topic, const std::string& command);
  // Ends the conversation; harmless when there is none.
  void disconnect();
  // The kind of the last error, -1 when there was none.
  int lastError() const { return lastError_; }

  // Delivers waiting updates. An update handler must not destroy the client.
  void service() override;
  void descriptors(std::vector<int>& out) const override;
  bool pending() const override;

 private:
  // Sends `frame` and waits for the answer; updates met meanwhile wait for the next pump.
  std::optional<Frame> transact(const Frame& frame);
  void fail(int kind);

  std::string service_;
  UpdateHandler onUpdate_;
  ErrorHandler onError_;
  std::unique_ptr<Channel> channel_;  // null while not connected
  std::deque<Frame> updates_;         // received during a transaction, not yet delivered
  int lastError_ = -1;
};

}  // namespace ipc
