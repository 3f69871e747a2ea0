// Automation objects between processes of one user. A program offers a ProgID on the socket
// "velmar-ole/<progid>" of the per-user folder; createObject (automation.h) reaches it when no
// adapter of that ProgID is registered in the process. Each conversation is one object, made by
// the serving program's factory when the conversation starts and ended with it. Calls are
// synchronous and bounded by transactionTimeout(); a peer that fails a call, breaks the format
// or does not answer in time raises the automation error on the caller's side.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ipc/automation.h"
#include "platform/ipc/frame.h"
#include "platform/ipc/hub.h"

namespace ipc {

// Serves `progId` with objects of `factory` until destroyed. The objects run on the thread that
// made the service, in pump(); replies never wait on a peer (see Channel::queue).
class AutomationService : public Pollable {
 public:
  AutomationService(std::string progId, AutomationFactory factory);
  ~AutomationService() override;

  // False when the socket could not be made (another process serves the ProgID, or there is no
  // per-user folder).
  bool listening() const { return listenFd_ >= 0; }
  // Conversations open now.
  std::size_t conversations() const { return conversations_.size(); }

  void service() override;
  void descriptors(std::vector<int>& out) const override;
  bool pending() const override;

 private:
  struct Conversation;
  void answer(Conversation& c, const Frame& frame);

  std::string progId_;
  AutomationFactory factory_;
  std::string path_;
  int listenFd_ = -1;
  std::vector<std::unique_ptr<Conversation>> conversations_;
};

// An object of the program serving `progId`; null when none serves it or it makes no object.
std::unique_ptr<AutomationObject> connectObject(std::string_view progId);

// ProgIDs are compared ignoring case.
bool sameProgId(std::string_view a, std::string_view b);

// Values on the wire: a letter for the type, then the text ("s" text, "n" number, "l" 0 or 1,
// "u" nothing). Other types travel as nothing; a malformed text reads as nothing.
std::string encodeValue(const xbase::Value& value);
xbase::Value decodeValue(std::string_view text);

}  // namespace ipc
