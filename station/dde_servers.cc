#include "station/dde_servers.h"

namespace station {

namespace {

constexpr const char* kDataTopic = "VELMAR_DATA";
constexpr const char* kRotorTopic = "Winrotor_data";
constexpr const char* kRotorItem = "wrotor_az";

xbase::Value ownerValue(gui::Window* owner) {
  return owner ? owner->value() : xbase::Value();
}

}  // namespace

VELQSXERSERVER::VELQSXERSERVER(gui::Window* owner, std::string service)
    : ipc::DdeServer(std::move(service)), owner_(ownerValue(owner)) {}

xbase::Symbol VELQSXERSERVER::className() const {
  static const xbase::Symbol name("VELQSXERSERVER");
  return name;
}

void VELQSXERSERVER::INITTOPICS() {
  addTopic(kDataTopic);
}

void VELQSXERSERVER::SETQRG(std::string qrg) {
  qrg_ = std::move(qrg);
  updateTopic(kDataTopic, "FREQUENCY");
}

void VELQSXERSERVER::SETMODE(std::string mode) {
  mode_ = std::move(mode);
  updateTopic(kDataTopic, "MODE");
}

std::string VELQSXERSERVER::dataRequest(const std::string& topic, const std::string& item) {
  if (topic != kDataTopic) return {};
  if (item == "FREQUENCY") return qrg_;
  if (item == "MODE") return mode_;
  return {};
}

VELROTORSERVER::VELROTORSERVER(gui::Window* owner, std::string service)
    : ipc::DdeServer(std::move(service)), owner_(ownerValue(owner)) {}

xbase::Symbol VELROTORSERVER::className() const {
  static const xbase::Symbol name("VELROTORSERVER");
  return name;
}

void VELROTORSERVER::INITTOPICS() {
  addTopic(kRotorTopic);
}

void VELROTORSERVER::SETGRAD(std::string bearing) {
  bearing_ = std::move(bearing);
  updateTopic(kRotorTopic, kRotorItem);
}

std::string VELROTORSERVER::dataRequest(const std::string& topic, const std::string& item) {
  return topic == kRotorTopic && item == kRotorItem ? bearing_ : std::string();
}

}  // namespace station
