#include "station/cat/cat_windows.h"

#include "platform/gui/desktop.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"

namespace station::cat {

namespace {

using xbase::Symbol;
using xbase::Value;

}  // namespace

void CatWindows::putCallInput(gui::Window* window) {
  callInput_ = window ? Value::checked(*window) : Value();
}

void CatWindows::removeCallInput() {
  callInput_ = Value();
}

void CatWindows::putTransceiver(gui::Window* window) {
  transceiver_ = window ? Value::checked(*window) : Value();
}

void CatWindows::removeTransceiver() {
  transceiver_ = Value();
}

gui::Window* CatWindows::callInput() const {
  return callInput_.objectAs<gui::Window>();
}

gui::Window* CatWindows::transceiver() const {
  return transceiver_.objectAs<gui::Window>();
}

void CatWindows::deliver(const CatReading& reading) const {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  if (reading.mode) d.DEF_VMODE = static_cast<std::uint8_t>(*reading.mode);
  // The manual window reads the mode from DEF_VMODE; the entry window takes the text.
  auto manualMode = [&] {
    if (gui::Window* t = transceiver(); t && (reading.mode || reading.modeUnknown))
      xbase::sendIfPresent(*t, Symbol("PUTMODEVALUE"));
  };
  auto manualQrg = [&] {
    if (gui::Window* t = transceiver(); t && reading.qrg)
      xbase::sendIfPresent(*t, Symbol("PUTQRGVALUE"), {Value(reading.qrg->manual)});
  };
  auto entryMode = [&] {
    if (gui::Window* w = callInput(); w && (reading.mode || reading.modeUnknown) &&
                                      (reading.modeAlways || !d.DEF_CAT_NO_MODE_XFER))
      xbase::sendIfPresent(*w, Symbol("PUTMODEVALUE"),
                           {Value(reading.mode ? modeText(*reading.mode, d) : std::string())});
  };
  auto entryQrg = [&] {
    if (!reading.qrg) return;
    if (gui::Window* w = callInput())
      xbase::sendIfPresent(*w, Symbol("PUTQRGVALUE"),
                           {Value(xbase::PADR(reading.qrg->entry, 16)), Value(false)});
    // Asked again: the entry window may have gone inside its own update.
    if (gui::Window* w = callInput()) {
      const Symbol tabPages("GETTABPAGES");
      const Value pages = xbase::hasAccess(*w, tabPages) ? xbase::get(*w, tabPages) : Value();
      if (pages.isArray() && !pages.asArray().empty())
        if (auto* page = pages.asArray().at(1).objectAs<xbase::Object>()) {
          // A power the operator typed stays at every reading, as it does when a frequency is
          // typed; the rig polled each second would put the station's power back.
          const Symbol typed("POWERTYPED");
          if (!xbase::hasMethod(*page, typed) || !xbase::send(*page, typed).asLogic())
            xbase::sendIfPresent(*page, Symbol("CALC_PWR"));
        }
    }
  };

  if (reading.order == DeliveryOrder::kManualFirst) {
    // The focus goes back to the entry window only when the delivery took it from there: the
    // operator may be typing in the transceiver window or in any other.
    gui::Window* focused = gui::focusWindow();
    const bool inEntry = focused && callInput() && focused->isWithin(*callInput());
    manualMode();
    manualQrg();
    const Symbol current("GETCUREDITFIELD");
    Value field;
    if (gui::Window* w = callInput(); w && xbase::hasAccess(*w, current))
      field = xbase::get(*w, current);
    entryMode();
    entryQrg();
    if (gui::Window* w = callInput();
        w && transceiver() && inEntry && gui::focusWindow() != focused)
      xbase::sendIfPresent(*w, Symbol("SELTABCI"), {field});
  } else {
    entryMode();
    manualMode();
    entryQrg();
    manualQrg();
  }
  if (reading.report)
    if (gui::Window* w = callInput())
      xbase::sendIfPresent(*w, Symbol("PUTSMETERVALUE"), {Value(*reading.report)});
}

}  // namespace station::cat
