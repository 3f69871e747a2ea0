// VELROTORCLIENT: the conversation with an outside rotor program, made by name with the window
// that turns the rotor as owner and the program's service ("ARSWIN" or "SARTEK"). The rotor
// interface setting decides the topic and whether the program is started. Failures are shown
// once (title "Rotor Control") and the owner is told through its RESETDDE. GUI thread only.
#pragma once

#include <string>

#include "platform/gui/window.h"
#include "platform/ipc/dde_client.h"
#include "platform/xbase/value.h"

namespace station {

class VELROTORCLIENT : public xbase::Object {
 public:
  VELROTORCLIENT(gui::Window* owner, std::string service);
  ~VELROTORCLIENT() override;
  VELROTORCLIENT(const VELROTORCLIENT&) = delete;
  VELROTORCLIENT& operator=(const VELROTORCLIENT&) = delete;
  xbase::Symbol className() const override;

  // Pokes `value` into `item` of `topic`; a conversation lost meanwhile is tried once more,
  // unless the program is there but did not answer in time.
  void CHANGEDATA(const std::string& topic, const std::string& item, const std::string& value);
  // Ends the conversation; later pokes find none.
  void DESTROY();
  bool connected() const { return client_.connected(); }

 private:
  // The client's error kinds: 0 no server, 1 out of memory, 2 topic, 3 item.
  void CLIENTERROR(int kind);
  // Starts the rotor program; false (and the failure shown) when it cannot be started.
  bool startProgram();
  void report(const char* text);

  xbase::Value owner_;       // checked: the window told of failures
  std::string service_;      // "ARSWIN" or "SARTEK"
  ipc::DdeClient client_;    // the conversation
  std::string topic_;        // "RCI" or "AIM"
  int rotorInterface_;       // the setting when the client was made
  bool connecting_ = false;  // inside the first connection
  bool destroyed_ = false;   // DESTROY was called
  bool unanswered_ = false;  // the program is there but let a transaction time out
};

// Registers VELROTORCLIENT(owner, service) with CHANGEDATA and DESTROY.
void registerRotorClientClass();

}  // namespace station
