// The program's own DDE servers: other programs on this computer read the frequency and mode of
// the QSO being entered (VELQSXERSERVER) and the bearing to turn the rotor to (VELROTORSERVER).
// The shell makes them by name with itself as owner and a service name, lets them register their
// topic (INITTOPICS) and ends them (DESTROY). GUI thread only.
#pragma once

#include <string>

#include "platform/gui/window.h"
#include "platform/ipc/dde_server.h"
#include "platform/xbase/value.h"

namespace station {

// Topic "VELMAR_DATA" with the items "FREQUENCY" and "MODE"; a client with a hot link hears of
// every change.
class VELQSXERSERVER : public xbase::Object, public ipc::DdeServer {
 public:
  VELQSXERSERVER(gui::Window* owner, std::string service);
  xbase::Symbol className() const override;

  void INITTOPICS();
  void DESTROY() { withdraw(); }
  // SETQRG, SETMODE, SETSMETER: the values of the QSO entry window. The S-meter reading is kept
  // but offered under no item.
  void SETQRG(std::string qrg);
  void SETMODE(std::string mode);
  void SETSMETER(std::string smeter) { smeter_ = std::move(smeter); }
  const std::string& smeter() const { return smeter_; }

  std::string dataRequest(const std::string& topic, const std::string& item) override;

 private:
  xbase::Value owner_;  // checked
  std::string qrg_;
  std::string mode_;
  std::string smeter_;
};

// Topic "Winrotor_data" with the item "wrotor_az": the bearing as the last SETGRAD gave it.
class VELROTORSERVER : public xbase::Object, public ipc::DdeServer {
 public:
  VELROTORSERVER(gui::Window* owner, std::string service);
  xbase::Symbol className() const override;

  void INITTOPICS();
  void DESTROY() { withdraw(); }
  void SETGRAD(std::string bearing);

  std::string dataRequest(const std::string& topic, const std::string& item) override;

 private:
  xbase::Value owner_;  // checked
  std::string bearing_;
};

}  // namespace station
