// The program's own DDE servers: other programs on this computer read the frequency and mode of
// the QSO being entered (VELQSXERSERVER) and the bearing to turn the rotor to (VELROTORSERVER).
// The shell makes them by name with itself as owner and a service name, lets them offer their
// topic (INITTOPICS) and ends them (DESTROY). GUI thread only.
#pragma once

#include <string>

#include "platform/gui/window.h"
#include "platform/ipc/dde_server.h"
#include "platform/xbase/value.h"

namespace station {

// One topic under the given service, whose items are texts the program sets.
class StationDdeServer : public xbase::Object, public ipc::DdeServer {
 public:
  StationDdeServer(gui::Window* owner, std::string service, std::string topic);

  void INITTOPICS() { addTopic(topic_); }
  void DESTROY() { withdraw(); }
  // Tells every client with a hot link on `item` of the own topic its value; the SET...
  // operations only store, so a caller publishes each value exactly once.
  void UPDATETOPIC(const std::string& topic, const std::string& item) {
    if (isOwnTopic(topic)) updateTopic(topic, item);
  }

 protected:
  bool isOwnTopic(const std::string& topic) const { return topic == topic_; }

 private:
  xbase::Value owner_;  // checked
  std::string topic_;
};

// Topic "VELMAR_DATA" with the items "FREQUENCY" and "MODE".
class VELQSXERSERVER : public StationDdeServer {
 public:
  VELQSXERSERVER(gui::Window* owner, std::string service);
  xbase::Symbol className() const override;

  // SETQRG, SETMODE, SETSMETER: the values of the QSO entry window. The S-meter reading is kept
  // but offered under no item.
  void SETQRG(std::string qrg) { qrg_ = std::move(qrg); }
  void SETMODE(std::string mode) { mode_ = std::move(mode); }
  void SETSMETER(std::string smeter) { smeter_ = std::move(smeter); }
  const std::string& smeter() const { return smeter_; }

  std::string dataRequest(const std::string& topic, const std::string& item) override;

 private:
  std::string qrg_;
  std::string mode_;
  std::string smeter_;
};

// Topic "Winrotor_data" with the item "wrotor_az": the bearing as the last SETGRAD gave it, "0"
// before the first; every item of the topic is answered with it.
class VELROTORSERVER : public StationDdeServer {
 public:
  VELROTORSERVER(gui::Window* owner, std::string service);
  xbase::Symbol className() const override;

  void SETGRAD(std::string bearing) { bearing_ = std::move(bearing); }

  std::string dataRequest(const std::string& topic, const std::string& item) override;

 private:
  std::string bearing_ = "0";
};

}  // namespace station
