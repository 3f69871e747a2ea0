// What the shell asks of its one CAT link. The four kinds are classes made by name with the shell
// as owner: the serial controller CATCONTROL (a hidden window), the automation link TRXMANAGEROLE,
// the DDE client HAMRADIODELUXECLIENT (made with the service name as second argument) and the
// rig daemon link RIGCTLDLINK. Each
// derives from xbase::Object and from CatLink, so the shell finds the operations through the
// object it was given. GUI thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gui/window.h"
#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace shell {

enum class CatKind { kTrxManager, kHamRadioDeluxe, kRigctld, kSerial };

// The kind the CAT settings select now: TRX-Manager before Ham Radio Deluxe before the rig
// daemon before the serial controller.
CatKind selectedCatKind();

// The class name the shell makes a link of `kind` from.
xbase::Symbol catLinkClass(CatKind kind);

inline constexpr std::string_view kHamRadioDeluxeService = "HRD_RADIO_000";

class CatLink {
 public:
  virtual ~CatLink() = default;

  // GETTRXSTATE of the automation link: whether it reached the program. The other kinds report
  // their failures themselves and count as made.
  virtual bool connected() const { return true; }
  // BEENDEN of the controller, DESTROYTRX of the automation link: closes what the link holds.
  // The shell forgets the object afterwards.
  virtual void end() = 0;
  // SWITCHKENWOODAUTOINFO (serial controller only).
  virtual void switchKenwoodAutoInfo(bool /*on*/) {}

  // PUTCALLINPUTOBJECT / REMOVECALLINPUTOBJECT, PUTTRANSCEIVEROBJECT / REMOVETRANSCEIVEROBJECT:
  // the windows readings are delivered to.
  virtual void putCallInput(gui::Window* window) = 0;
  virtual void removeCallInput() = 0;
  virtual void putTransceiver(gui::Window* window) = 0;
  virtual void removeTransceiver() = 0;

  // GETMODEFROMXCVR / READMODEFROMRIG: true when the mode was read.
  virtual bool readMode() = 0;
  // GETQRGFROMXCVR / READQRGFROMRIG.
  virtual void readQrg() = 0;
  // GETSMETERFROMXCVR / READSMETERFROMRIG: `mode` forms the report.
  virtual void readSmeter(const xbase::Value& mode) = 0;
  // PUTQRGTOXCVR / SENDQRGTORIG.
  virtual void sendQrg(const xbase::Value& qrg) = 0;
  // PUTMODETOXCVR / SENDMODETORIG: the frequency decides the sideband.
  virtual void sendMode(const xbase::Value& mode, const xbase::Value& qrg) = 0;

  // STARTTIMER, STOPTIMER, PUTINTERVAL of the poll timer (not the DDE client's).
  virtual void startTimer() {}
  virtual void stopTimer(bool /*force*/) {}
  virtual void putInterval(std::uint16_t /*milliseconds*/) {}
  // SETDTRFLOW, SETRTSFLOW (serial controller only).
  virtual void setDtrFlow(bool /*on*/) {}
  virtual void setRtsFlow(bool /*on*/) {}
};

// The link `value` refers to; null for none and for an object that is gone.
inline CatLink* catLinkOf(const xbase::Value& value) {
  return value.objectAs<CatLink>();
}

}  // namespace shell
