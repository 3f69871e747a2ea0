// MIXWDDECLIENT: the link to the outside digital-mode program MixW. It holds hot links on the
// items of MixW's topic "QSO" and writes every change that the copy switches of the settings
// allow into the QSO entry window that made it, by the window's operation names; MixW's save
// command makes the window save its contact. It only receives. GUI thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/gui/window.h"
#include "platform/ipc/dde_client.h"
#include "platform/xbase/value.h"

namespace station {

class MIXWDDECLIENT : public xbase::Object {
 public:
  // `owner` is the QSO entry window (kept as a checked reference); `service` is "MIXW".
  MIXWDDECLIENT(gui::Window* owner, std::string service);
  ~MIXWDDECLIENT() override;
  xbase::Symbol className() const override;

  // Opens the conversation on "QSO" and asks for a hot link on each item; stops at the first
  // error, which ISRUNNING then reports.
  void INITTOPICS();
  // One change from MixW: the item's value into the owner's field (see the .cc for the table).
  void DATAUPDATE(const std::string& topic, const std::string& item, const std::string& data);
  // Keeps the error kind; kinds 1 to 3 are shown. FALSE after a shown error.
  bool CLIENTERROR(int kind);
  // The kind of the last DDE error, -1 while none came.
  int ISRUNNING() const { return errorKind_; }
  // Ends the conversation.
  void DESTROY();

 private:
  xbase::Object* owner() const;
  // After a value of a field that carries a QSL criterion: the marks of criterion `slot` follow.
  void criterionStep(int slot, const std::string& value, int blanks);
  void locatorSteps(const std::string& locator);

  xbase::Value owner_;  // checked: the QSO entry window
  std::unique_ptr<ipc::DdeClient> client_;
  int errorKind_ = -1;
};

// Registers MIXWDDECLIENT by name.
void registerMixwClientClass();

}  // namespace station
