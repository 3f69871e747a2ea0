#include "station/dde_servers.h"

#include "platform/xbase/strings.h"

namespace station {

StationDdeServer::StationDdeServer(gui::Window* owner, std::string service, std::string topic)
    : ipc::DdeServer(std::move(service)),
      owner_(owner ? owner->value() : xbase::Value()),
      topic_(std::move(topic)) {}

VELQSXERSERVER::VELQSXERSERVER(gui::Window* owner, std::string service)
    : StationDdeServer(owner, std::move(service), "VELMAR_DATA") {}

xbase::Symbol VELQSXERSERVER::className() const {
  static const xbase::Symbol name("VELQSXERSERVER");
  return name;
}

std::string VELQSXERSERVER::dataRequest(const std::string& topic, const std::string& item) {
  if (!isOwnTopic(topic)) return {};
  // Whoever sets them, other programs get the values without a field's padding.
  if (item == "FREQUENCY") return xbase::ALLTRIM(qrg_);
  if (item == "MODE") return xbase::ALLTRIM(mode_);
  return {};
}

VELROTORSERVER::VELROTORSERVER(gui::Window* owner, std::string service)
    : StationDdeServer(owner, std::move(service), "Winrotor_data") {}

xbase::Symbol VELROTORSERVER::className() const {
  static const xbase::Symbol name("VELROTORSERVER");
  return name;
}

// The rotor program knows one item: whatever it names, it wants the bearing.
std::string VELROTORSERVER::dataRequest(const std::string& topic, const std::string& /*item*/) {
  return isOwnTopic(topic) ? bearing_ : std::string();
}

}  // namespace station
