// The shell's rotor services: the rotor DDE server for an outside rotor program, and the serial
// links to the BigBoy and ProSisTel controllers, shared by the windows that turn the antenna.
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/serial/port_name.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "settings/settings.h"
#include "shell/winshell.h"

namespace shell {

namespace {

using settings::VEL_DEFINITIONS;
using xbase::Symbol;
using xbase::Value;

xbase::Object* objectOf(const Value& v) {
  return v.isObject() ? v.asObject() : nullptr;
}

}  // namespace

// What tells the two serial controllers apart.
struct RotorController {
  int rotorInterface;  // DEF_ROTOR_IF that selects it
  std::string_view name;
  // Pointers to members, not values: each use reads the current settings through def.*kind.port,
  // and one start and one stop routine serve both controllers.
  std::string VEL_DEFINITIONS::*port;
  std::int32_t VEL_DEFINITIONS::*baud;
  std::uint8_t VEL_DEFINITIONS::*parity;
  std::uint8_t VEL_DEFINITIONS::*dataBits;
  std::uint8_t VEL_DEFINITIONS::*stopBits;
  bool VEL_DEFINITIONS::*ready;  // mirrors whether the link works, for the windows
};

namespace {

const RotorController& bigBoyKind();
const RotorController& proSisTelKind();

}  // namespace

// Counts one user more and opens the port only when the link holds none: with two windows the
// count goes 1, 2, and the second start finds the port object there. Does nothing when the
// settings select another rotor interface.
void WINSHELL::startRotorLink(RotorLink& link, const RotorController& kind) {
  auto& def = settings::definitions();
  if (def.DEF_ROTOR_IF != kind.rotorInterface) return;
  ++link.users;
  if (!objectOf(link.port)) {
    // Raised before the open and lowered again if it fails, because the check at the end of the
    // method decides by this flag.
    def.*kind.ready = true;
    // The port starts at 9600 8N1 and takes the configured line settings once open.
    link.port =
        xbase::createInstance(Symbol("VELSERIAL"), {def.*kind.port, 9600, 0, 8, 0, value()});
    xbase::Object* port = objectOf(link.port);
    Value opened = port ? xbase::sendIfPresent(*port, Symbol("OPEN")) : Value();
    // Only a logical true counts as open; the nil left when no object could be created takes the
    // failure branch too.
    if (!(opened.isLogic() && opened.asLogic())) {
      std::string text = "Cannot open port " + def.*kind.port + " for " + std::string(kind.name);
      const Value cause = port && xbase::hasAccess(*port, Symbol("OPENFAILURE"))
                              ? xbase::get(*port, Symbol("OPENFAILURE"))
                              : Value();
      if (cause.isString() && !cause.asString().empty()) text += "\r\n" + cause.asString();
      def.*kind.ready = false;
      // Takes back this start's count: a first start goes from 1 to 0, and stopRotorLink below,
      // which does not count under zero, then discards the port object.
      --link.users;
      gui::messageBox(this, text, "Error", gui::MB_OK | gui::MB_ICONHAND);
    } else {
      xbase::send(*port, Symbol("SETSTATE"),
                  {int(def.*kind.baud), int(def.*kind.parity), int(def.*kind.dataBits),
                   int(def.*kind.stopBits)});
      link.ready = true;
    }
  }
  // Also reached with a port already there but the flag off: the count just added is taken off
  // again, 2 back to 1, and the port stays for the other user.
  if (!(def.*kind.ready)) stopRotorLink(link, kind);
}

void WINSHELL::stopRotorLink(RotorLink& link, const RotorController& kind) {
  if (link.users > 0) --link.users;
  // Only the last user closes: from 2 the count drops to 1 and the port stays open. The nil test
  // ends a stop that has no port to close.
  if (link.port.isNil() || link.users != 0) return;
  // The link is emptied before CLOSE and DESTROY, so a stop that these calls bring about finds no
  // port and returns; the local value holds the object meanwhile.
  Value port = std::move(link.port);
  link.port = Value();
  if (xbase::Object* p = objectOf(port)) {
    xbase::sendIfPresent(*p, Symbol("CLOSE"));
    xbase::sendIfPresent(*p, Symbol("DESTROY"));
  }
  settings::definitions().*kind.ready = false;
  link.ready = false;
}

void WINSHELL::STARTBBCOMM() {
  startRotorLink(bigBoy_, bigBoyKind());
}
void WINSHELL::STOPBBCOMM() {
  stopRotorLink(bigBoy_, bigBoyKind());
}
// Looks for the link whose port has the handle `device`, closes that port and tells the user. Port
// object and user count stay in the link, so startRotorLink does not open again until the last
// user has stopped; hence the advice to close the windows.
void WINSHELL::rotorPortLost(int device) {
  // Keeps this window alive until the method returns, even if its other owners let go while the
  // message box is up.
  std::shared_ptr<gui::Window> keep = shared_from_this();
  for (RotorLink* link : {&bigBoy_, &proSisTel_}) {
    xbase::Object* port = objectOf(link->port);
    if (!port || !xbase::hasAccess(*port, Symbol("COMMHANDLE"))) continue;
    const Value handle = xbase::get(*port, Symbol("COMMHANDLE"));
    if (!handle.isNumber() || handle.asNumber() != device) continue;
    // Closed, the port no longer matches: a second report finds nothing to say.
    Value held = link->port;
    xbase::sendIfPresent(*port, Symbol("CLOSE"));
    const Value name = xbase::get(*port, Symbol("PORTNAME"));
    const std::string label = serial::deviceLabel(name.isString() ? name.asString() : "");
    const std::string_view kind = link == &bigBoy_ ? bigBoyKind().name : proSisTelKind().name;
    gui::messageBox(
        this,
        lang::pick("Die Schnittstelle " + label + " für " + std::string(kind) +
                       " ist weg (Kabel gezogen oder Steuergerät ausgeschaltet?). Ist sie "
                       "wieder da, die Fenster schließen, die den Rotor drehen, und neu "
                       "öffnen.",
                   "The port " + label + " for " + std::string(kind) +
                       " has gone (cable pulled or controller switched off?). Once it is back, "
                       "close the windows that turn the rotor and open them again."),
        "Error", gui::MB_OK | gui::MB_ICONHAND);
    return;
  }
}

void WINSHELL::STARTPSTCOMM() {
  startRotorLink(proSisTel_, proSisTelKind());
}
void WINSHELL::STOPPSTCOMM() {
  stopRotorLink(proSisTel_, proSisTelKind());
}

void WINSHELL::CREATEHRS() {
  if (settings::definitions().DEF_ROTOR_IF != 3 || rotorServerRunning_) return;
  Value server = xbase::createInstance(Symbol("VELROTORSERVER"), {value(), "VELMAR32"});
  xbase::Object* s = objectOf(server);
  // Without an object the running flag stays false, so a later call tries again.
  if (!s) return;
  xbase::sendIfPresent(*s, Symbol("INITTOPICS"));
  rotorServer_ = std::move(server);
  rotorServerRunning_ = true;
}

void WINSHELL::destroyRotorServer() {
  if (!rotorServerRunning_) return;
  // Member and flag are cleared before DESTROY, so a nested call returns at the first test.
  Value server = std::move(rotorServer_);
  rotorServer_ = Value();
  rotorServerRunning_ = false;
  if (xbase::Object* s = objectOf(server)) xbase::sendIfPresent(*s, Symbol("DESTROY"));
}

void WINSHELL::ENABLEROTORPB() {
  gui::Window* entry = GETCHILD(Symbol("CALLINPUT"));
  if (entry && settings::definitions().DEF_ROTOR_IF != 0)
    xbase::sendIfPresent(*entry, Symbol("ENABLEROTORPB"));
}

void WINSHELL::DISABLEROTORPB() {
  // Unlike the enabling, this does not ask for DEF_ROTOR_IF, so the entry window can still be told
  // after the setting has gone to 0.
  if (gui::Window* entry = GETCHILD(Symbol("CALLINPUT")))
    xbase::sendIfPresent(*entry, Symbol("DISABLEROTORPB"));
}

namespace {

const RotorController& bigBoyKind() {
  // Positional, in the field order of RotorController: parity, data bits and stop bits share one
  // type, so swapping them would compile and set up the line wrongly.
  static const RotorController kind{4,
                                    "BigBoy Rotor",
                                    &VEL_DEFINITIONS::DEF_BIGBOY_COM,
                                    &VEL_DEFINITIONS::DEF_BIGBOY_BAUD,
                                    &VEL_DEFINITIONS::DEF_BIGBOY_PAR,
                                    &VEL_DEFINITIONS::DEF_BIGBOY_DBIT,
                                    &VEL_DEFINITIONS::DEF_BIGBOY_SBIT,
                                    &VEL_DEFINITIONS::DEF_BIGBOY_READY};
  return kind;
}

const RotorController& proSisTelKind() {
  static const RotorController kind{5,
                                    "ProSisTel Rotor",
                                    &VEL_DEFINITIONS::DEF_PROSISTEL_COM,
                                    &VEL_DEFINITIONS::DEF_PROSISTEL_BAUD,
                                    &VEL_DEFINITIONS::DEF_PROSISTEL_PAR,
                                    &VEL_DEFINITIONS::DEF_PROSISTEL_DBIT,
                                    &VEL_DEFINITIONS::DEF_PROSISTEL_SBIT,
                                    &VEL_DEFINITIONS::DEF_PROSISTEL_READY};
  return kind;
}

}  // namespace

// Binds the members to names given as strings, so the compiler does not notice a misspelt one.
void defineRotorMembers(xbase::ClassDef<WINSHELL>& def) {
  using W = WINSHELL;
  def.method("CREATEHRS", &W::CREATEHRS)
      .method("DESTROYHRS", &W::DESTROYHRS)
      .access("GETVELROTORSERVER", [](W& s) { return s.GETVELROTORSERVER(); })
      .method("ENABLEROTORPB", &W::ENABLEROTORPB)
      .method("DISABLEROTORPB", &W::DISABLEROTORPB)
      .method("STARTBBCOMM", &W::STARTBBCOMM)
      .method("STOPBBCOMM", &W::STOPBBCOMM)
      .method("STARTPSTCOMM", &W::STARTPSTCOMM)
      .method("STOPPSTCOMM", &W::STOPPSTCOMM)
      .access("ISBBREADY", &W::ISBBREADY)
      .assign("SETBBREADY", &W::SETBBREADY)
      .access("ISPSTREADY", &W::ISPSTREADY)
      .assign("SETPSTREADY", &W::SETPSTREADY)
      .access("GETBBCOMM", [](W& s) { return s.GETBBCOMM(); })
      .access("GETPSTCOMM", [](W& s) { return s.GETPSTCOMM(); });
}

}  // namespace shell
