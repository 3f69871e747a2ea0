// The shell's CAT services: it owns the one link to the transceiver and passes each window's
// request to the link the settings select.
#include <vector>

#include "framework/tokens.h"
#include "platform/gui/menus.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "settings/settings.h"
#include "shell/window_placement.h"
#include "shell/winshell.h"

namespace shell {

namespace {

using xbase::Symbol;
using xbase::Value;

bool kenwood() {
  const std::string& maker = settings::definitions().DEF_CPNY;
  return !maker.empty() && maker.front() == 'K';
}

void enableTransceiverItem(gui::Menu* menu, bool on) {
  if (menu) menu->enableItem(menu->idOf(Symbol("_TRANSCEIVERCONTROL")), on);
}

void sendToWindow(const Value& window, std::string_view method) {
  if (auto* w = window.objectAs<gui::Window>()) xbase::sendIfPresent(*w, Symbol(method));
}

// The transceiver window's own placement: no part of the program writes the key, and the rule
// differs from the stored placement of the data windows (no test against the client area, the
// shell is measured by its own frame).
void placeTransceiver(gui::Window& shell, gui::Window& window) {
  std::string pos = storedPlacement("TRANSCEIVER_VO");
  if (pos.empty()) return;
  auto number = [&](int n) { return int(xbase::VAL(framework::TOKEN(pos, n))); };
  const int x = number(1), y = number(2), width = number(3), height = number(4);
  if (y + height >= shell.origin().y + shell.frameSize().height - 25)
    shell.show(gui::SW_SHOWMAXIMIZED);
  window.setFrameSize({width, height});
  window.setOrigin({x, y});
}

}  // namespace

CatKind selectedCatKind() {
  const auto& def = settings::definitions();
  if (def.DEF_TRXMAN) return CatKind::kTrxManager;
  if (def.DEF_HRD_DDE) return CatKind::kHamRadioDeluxe;
  if (def.DEF_RIGCTLD) return CatKind::kRigctld;
  return CatKind::kSerial;
}

xbase::Symbol catLinkClass(CatKind kind) {
  switch (kind) {
    case CatKind::kTrxManager:
      return Symbol("TRXMANAGEROLE");
    case CatKind::kHamRadioDeluxe:
      return Symbol("HAMRADIODELUXECLIENT");
    case CatKind::kRigctld:
      return Symbol("RIGCTLDLINK");
    case CatKind::kSerial:
      break;
  }
  return Symbol("CATCONTROL");
}

xbase::Value& WINSHELL::catSlot(CatKind kind) {
  switch (kind) {
    case CatKind::kTrxManager:
      return trxManLink_;
    case CatKind::kHamRadioDeluxe:
      return hrdLink_;
    case CatKind::kRigctld:
      return rigctldLink_;
    case CatKind::kSerial:
      break;
  }
  return serialLink_;
}

void WINSHELL::endCatLink(xbase::Value& slot, bool kenwoodOff) {
  // The slot is emptied first and the object kept here, so a link that calls back into the
  // shell while it ends finds itself forgotten already.
  Value link = std::move(slot);
  slot = Value();
  if (CatLink* l = catLinkOf(link)) {
    if (kenwoodOff && kenwood()) l->switchKenwoodAutoInfo(false);
    l->end();
  }
}

void WINSHELL::setCallInput(gui::Window* window) {
  callInput_ = window ? window->value() : Value();
}

void WINSHELL::STARTCAT() {
  auto& def = settings::definitions();
  const CatKind kind = selectedCatKind();
  // Every link of an earlier start is ended and released now, whatever its kind: an old serial
  // controller would keep the port from the new one.
  endCatLink(serialLink_, true);
  endCatLink(trxManLink_, false);
  endCatLink(hrdLink_, false);
  endCatLink(rigctldLink_, false);

  Value& slot = catSlot(kind);
  if (def.DEF_COMRIG) {
    std::vector<Value> args{value()};
    if (kind == CatKind::kHamRadioDeluxe) args.emplace_back(std::string(kHamRadioDeluxeService));
    slot = xbase::createInstance(catLinkClass(kind), args);
  }
  // A program link that did not reach its program is ended and CAT goes off; it has told why.
  // The serial controller turns DEF_COMRIG off when its port does not open.
  CatLink* link = catLinkOf(slot);
  const bool programLink = kind == CatKind::kTrxManager || kind == CatKind::kHamRadioDeluxe;
  bool made = def.DEF_COMRIG && link && (!programLink || link->connected());
  if (!made) {
    endCatLink(slot, false);
    catActive_ = false;
    def.DEF_COMRIG = false;
    return;
  }
  catActive_ = true;
  if (callInActive_) {
    if (auto* w = callInput_.objectAs<gui::Window>()) {
      link->putCallInput(w);
      xbase::sendIfPresent(*w, Symbol("ENABLECATPB"));
    }
  }
  enableTransceiverItem(menu().get(), true);
}

void WINSHELL::STOPCAT() {
  if (catActive_) {
    enableTransceiverItem(menu().get(), false);
    if (callInActive_) sendToWindow(callInput_, "DISABLECATPB");
    if (transceiverActive_) sendToWindow(transceiver_, "ENDWINDOW");
    endCatLink(trxManLink_, false);
    endCatLink(serialLink_, true);
    // The DDE client is ended too, so no conversation outlives CAT.
    endCatLink(hrdLink_, false);
    endCatLink(rigctldLink_, false);
  }
  catActive_ = false;
}

void WINSHELL::withSelectedLink(bool active,
                                const std::function<void(CatLink&, const Value&)>& request) {
  if (!active) return;
  Value link = catSlot(selectedCatKind());
  if (CatLink* l = catLinkOf(link)) request(*l, link);
}

void WINSHELL::PUTCATREADCMD(const xbase::Value& mode) {
  const bool withMode = !settings::definitions().DEF_CAT_NO_MODE_XFER;
  const CatKind kind = selectedCatKind();
  withSelectedLink(catActive_, [&](CatLink& l, const Value& held) {
    bool modeRead = withMode ? l.readMode() : true;
    // Only the serial controller stops after a failed mode read.
    if (kind == CatKind::kSerial && !modeRead) return;
    // A link dropped by its own read is asked nothing more.
    if (!(catSlot(kind) == held)) return;
    l.readQrg();
    if (!(catSlot(kind) == held)) return;
    l.readSmeter(mode);
  });
}

void WINSHELL::PUTCATSENDQRG(const xbase::Value& qrg) {
  withSelectedLink(catActive_, [&](CatLink& l, const Value&) { l.sendQrg(qrg); });
}

void WINSHELL::PUTCATSENDMODE(const xbase::Value& mode, const xbase::Value& qrg) {
  withSelectedLink(catActive_, [&](CatLink& l, const Value&) { l.sendMode(mode, qrg); });
}

void WINSHELL::PUTCATREADQRG() {
  withSelectedLink(catActive_, [](CatLink& l, const Value&) { l.readQrg(); });
}

void WINSHELL::REMOVECALLINFROMCAT() {
  withSelectedLink(catActive_, [](CatLink& l, const Value&) { l.removeCallInput(); });
}

void WINSHELL::REMOVETRANSCEIVERFROMCAT() {
  // Also while CAT is off: the window leaves whatever link still knows it.
  withSelectedLink(true, [](CatLink& l, const Value&) { l.removeTransceiver(); });
}

void WINSHELL::STARTAUTOINFO() {
  if (selectedCatKind() == CatKind::kSerial && kenwood())
    withSelectedLink(catActive_, [](CatLink& l, const Value&) { l.switchKenwoodAutoInfo(true); });
}

void WINSHELL::STOPAUTOINFO() {
  if (selectedCatKind() == CatKind::kSerial && kenwood())
    withSelectedLink(catActive_, [](CatLink& l, const Value&) { l.switchKenwoodAutoInfo(false); });
}

void WINSHELL::PUTCATSTARTTIMER() {
  if (!catActive_) return;
  for (Value* slot : {&trxManLink_, &rigctldLink_, &serialLink_}) {
    Value link = *slot;
    if (CatLink* l = catLinkOf(link)) l->startTimer();
  }
}

void WINSHELL::PUTCATSTOPTIMER(bool force) {
  if (!catActive_) return;
  for (Value* slot : {&trxManLink_, &rigctldLink_, &serialLink_}) {
    Value link = *slot;
    if (CatLink* l = catLinkOf(link)) l->stopTimer(force);
  }
}

void WINSHELL::PUTCATTIMERVALUE(std::uint16_t milliseconds) {
  if (!catActive_) return;
  // With Ham Radio Deluxe selected the interval goes to the serial controller, which then does
  // not exist.
  const CatKind kind = selectedCatKind();
  Value link = kind == CatKind::kTrxManager ? trxManLink_
               : kind == CatKind::kRigctld  ? rigctldLink_
                                            : serialLink_;
  if (CatLink* l = catLinkOf(link)) l->putInterval(milliseconds);
}

void WINSHELL::SETCATDTRRTSFLOW() {
  const auto& def = settings::definitions();
  if (!catActive_ || selectedCatKind() != CatKind::kSerial) return;
  Value link = serialLink_;
  if (CatLink* l = catLinkOf(link)) {
    l->setDtrFlow(def.DEF_CATDTR);
    l->setRtsFlow(def.DEF_CATRTS);
  }
}

void WINSHELL::_TRANSCEIVERCONTROL() {
  const auto& def = settings::definitions();
  Value made = xbase::createInstance(Symbol("TRANSCEIVER"), {value()});
  auto* window = made.objectAs<gui::Window>();
  if (!window) {
    showNotImplemented(Symbol("_TRANSCEIVERCONTROL"));
    return;
  }
  std::shared_ptr<gui::Window> keep = window->shared_from_this();
  transceiver_ = window->value();
  transceiverActive_ = true;
  if (def.DEF_COMRIG) {
    const CatKind kind = selectedCatKind();
    Value link = catSlot(kind);
    if (CatLink* l = catLinkOf(link)) {
      l->putTransceiver(window);
      if (kind == CatKind::kSerial && kenwood() && def.DEF_RVALUE && !callInActive_)
        l->switchKenwoodAutoInfo(true);
    }
  }
  placeTransceiver(*this, *window);
  if (def.DEF_COMRIG) PUTCATREADCMD(Value(false));
  if (!window->alive()) return;
  xbase::sendIfPresent(*window, Symbol("FOCUS2QRGSLE"));
  window->show(gui::SW_SHOWNORMAL);
}

void WINSHELL::RESETDDE() {
  // Only forgotten: the client calls this from inside its own operations.
  hrdLink_ = Value();
}

void defineCatMembers(xbase::ClassDef<WINSHELL>& def) {
  using W = WINSHELL;
  def.method("STARTCAT", &W::STARTCAT)
      .method("STOPCAT", &W::STOPCAT)
      .access("ISCATACTIVE", &W::ISCATACTIVE)
      .access("ISCALLINACTIVE", &W::ISCALLINACTIVE)
      .assign("ISCALLINACTIVE", &W::setCallInActive)
      .access("ISTRANSCEIVERACTIVE", &W::ISTRANSCEIVERACTIVE)
      .assign("ISTRANSCEIVERACTIVE", &W::setTransceiverActive)
      .access("OCALLINPUT", [](W& s) { return s.OCALLINPUT(); })
      .assign("OCALLINPUT", [](W& s, gui::Window* w) { s.setCallInput(w); })
      .access("OCAT", [](W& s) { return s.OCAT(); })
      .access("OTRXMAN", [](W& s) { return s.OTRXMAN(); })
      .access("OHRD", [](W& s) { return s.OHRD(); })
      .access("ORIGCTLD", [](W& s) { return s.ORIGCTLD(); })
      .access("OTRANSCEIVER", [](W& s) { return s.OTRANSCEIVER(); })
      .method("PUTCATREADCMD", [](W& s, Value mode) { s.PUTCATREADCMD(mode); })
      .method("PUTCATSENDQRG", [](W& s, Value qrg) { s.PUTCATSENDQRG(qrg); })
      .method("PUTCATSENDMODE", [](W& s, Value mode, Value qrg) { s.PUTCATSENDMODE(mode, qrg); })
      .method("PUTCATREADQRG", &W::PUTCATREADQRG)
      .method("REMOVECALLINFROMCAT", &W::REMOVECALLINFROMCAT)
      .method("REMOVETRANSCEIVERFROMCAT", &W::REMOVETRANSCEIVERFROMCAT)
      .method("STARTAUTOINFO", &W::STARTAUTOINFO)
      .method("STOPAUTOINFO", &W::STOPAUTOINFO)
      .method("PUTCATSTARTTIMER", &W::PUTCATSTARTTIMER)
      .method("PUTCATSTOPTIMER", &W::PUTCATSTOPTIMER)
      .method("PUTCATTIMERVALUE", &W::PUTCATTIMERVALUE)
      .method("SETCATDTRRTSFLOW", &W::SETCATDTRRTSFLOW)
      .method("_TRANSCEIVERCONTROL", &W::_TRANSCEIVERCONTROL)
      .method("RESETDDE", &W::RESETDDE);
}

}  // namespace shell
