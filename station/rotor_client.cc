#include "station/rotor_client.h"

#include <memory>

#include "platform/gui/message_box.h"
#include "platform/ipc/peer_windows.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/os/window_registry.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "settings/settings.h"

namespace station {

namespace {

constexpr const char* kTitle = "Rotor Control";
constexpr const char* kNotFound = "DDE Error: Rotor program not found!";
// The window title of the interface-2 program when it runs.
constexpr const char* kSartekWindow = "SARtek automated rotor control";

}  // namespace

VELROTORCLIENT::VELROTORCLIENT(gui::Window* owner, std::string service)
    : owner_(owner ? xbase::Value::checked(*owner) : xbase::Value()),
      service_(service),
      client_(service, {}, [this](int kind) { CLIENTERROR(kind); }),
      rotorInterface_(settings::definitions().DEF_ROTOR_IF) {
  topic_ = rotorInterface_ == 2 ? "AIM" : "RCI";
  if (rotorInterface_ == 2) {
    // Found as a local peer by its service, or by the window it shows.
    const bool running =
        ipc::serviceRunning(service) || os::findWindowByTitle(kSartekWindow).has_value();
    if (!running && !startProgram()) return;
  }
  connecting_ = true;
  client_.connect(topic_);
  connecting_ = false;
}

VELROTORCLIENT::~VELROTORCLIENT() {
  client_.disconnect();
}

xbase::Symbol VELROTORCLIENT::className() const {
  static const xbase::Symbol name("VELROTORCLIENT");
  return name;
}

void VELROTORCLIENT::CHANGEDATA(const std::string& topic, const std::string& item,
                                const std::string& value) {
  if (destroyed_ || unanswered_) return;
  if (!client_.connected() && !client_.connect(topic)) return;
  client_.poke(topic, item, value);
}

void VELROTORCLIENT::DESTROY() {
  destroyed_ = true;
  client_.disconnect();
}

bool VELROTORCLIENT::startProgram() {
  const std::string exe = settings::definitions().DEF_ROTOR_EXE;
  // The program works in its own folder (startProcess's default).
  if (!exe.empty() && os::startProcess({os::resolvePath(exe)}).started()) return true;
  report(kNotFound);
  return false;
}

void VELROTORCLIENT::CLIENTERROR(int kind) {
  switch (kind) {
    case 0:
      // A program that is there but let the time-out pass (hung, busy) is not asked again by
      // this client: every further try would hold the window for the whole time-out once more.
      if (ipc::serviceRunning(service_)) unanswered_ = true;
      // Only the first connection of an ARSWIN-type link starts the program; a lost conversation
      // later is not reported, the next press opens a new one.
      if (connecting_ && rotorInterface_ == 1) startProgram();
      return;
    case 1:
      report("DDE Error: Out of Memory");
      return;
    case 2:
      report("DDE Error: Topic not found");
      return;
    case 3:
      report("DDE Error: Item not found");
      return;
    default:
      return;  // not a kind the client reports
  }
}

void VELROTORCLIENT::report(const char* text) {
  auto* owner = owner_.objectAs<gui::Window>();
  gui::messageBox(owner, text, kTitle, gui::MB_OK | gui::MB_ICONHAND);
  // The owner holds its own reference while it calls the client, so dropping it here is safe.
  if (owner) xbase::sendIfPresent(*owner, xbase::Symbol("RESETDDE"));
}

void registerRotorClientClass() {
  using R = VELROTORCLIENT;
  xbase::defineClass<R>("VELROTORCLIENT")
      .factory([](gui::Window* owner, std::string service) {
        return std::make_shared<R>(owner, std::move(service));
      })
      .method("CHANGEDATA", &R::CHANGEDATA)
      .method("DESTROY", &R::DESTROY);
}

}  // namespace station
