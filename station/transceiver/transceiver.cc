#include "station/transceiver/transceiver.h"

#include <algorithm>

#include "framework/menu_helpers.h"
#include "platform/gui/desktop.h"
#include "platform/gui/menus.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "settings/settings.h"
#include "station/transceiver/qrg_tuning.h"

namespace station::transceiver {
namespace {

using xbase::Symbol;
using xbase::Value;

bool yaesu() {
  const std::string& maker = settings::definitions().DEF_CPNY;
  return !maker.empty() && maker.front() == 'Y';
}

// The link's poll timer takes milliseconds in 16 bits.
Value intervalOf(int seconds) {
  return Value(double(std::min(seconds * 1000, 65535)));
}

// The text shown and sent for the mode number of a button (1 LSB ... 6 AM): the configured
// translation, else the mode's own name. A configuration without the translations (a rig at the
// daemon needs none) would otherwise show no mode and send none the link knows.
std::string modeTextOf(int code) {
  const auto& d = settings::definitions();
  struct Row {
    const std::string* configured;
    const char* name;
  };
  const Row rows[] = {{nullptr, "LSB"},       {nullptr, "USB"},   {&d.DEF_UCW, "CW"},
                      {&d.DEF_URTTY, "RTTY"}, {&d.DEF_UFM, "FM"}, {&d.DEF_UAM, "AM"}};
  if (code < 1 || code > 6) return {};
  const Row& row = rows[code - 1];
  if (row.configured && row.configured->find_first_not_of(' ') != std::string::npos)
    return *row.configured;
  return row.name;
}

}  // namespace

TRANSCEIVER::TRANSCEIVER(gui::Window* owner) : TRANSCEIVER_VO(owner) {
  enableOwnerItem(false);
  UPDATEXMTR->setValue(Value(false));
  qrg_ = std::string(kInitialQrg);
  VS_MHZ->setRange(0, 9999);
  VS_MHZ->setPosition(14);
  VS_10HZ->setRange(-1, 10000);
  VS_10HZ->setPosition(0);
  showFrequency(qrg_);
  FOCUS2QRGSLE();
  const auto& d = settings::definitions();
  int poll = 0;
  if (d.DEF_TRXMAN)
    poll = d.DEF_TRXPOLL;
  else if (!d.DEF_HRD_DDE && !d.DEF_RIGCTLD && yaesu())  // the daemon link polls by itself
    poll = d.DEF_YAESUPOLL;
  if (poll > 0) {
    toShell("PUTCATSTARTTIMER");
    toShell("PUTCATTIMERVALUE", {intervalOf(poll)});
  }
}

xbase::Symbol TRANSCEIVER::className() const {
  static const Symbol name("TRANSCEIVER");
  return name;
}

void TRANSCEIVER::PUTQRGVALUE(const std::string& qrg) {
  // What the operator typed stays until it is sent or tuned away from.
  if (QRG_SLE->modified()) return;
  // Above 9999.99999 MHz the field would cut the text, and the next step or "&Set QRG" would
  // send that other frequency: the field keeps what it showed.
  if (!fitsField(qrg)) return;
  qrg_ = qrg;
  VS_MHZ->setPosition(mhzOfValue(qrg));
  // The count of characters 7 to 10, so that the next 10 Hz step goes on from there.
  VS_10HZ->setPosition(tenHzOfText(qrg));
  showFrequency(qrg);
}

void TRANSCEIVER::PUTMODEVALUE() {
  const int code = settings::definitions().DEF_VMODE;
  if (code >= 1 && code <= 6) {
    RBGROUP->setValue(Value(std::to_string(code)));
    MODETEXT->setCaption(modeTextOf(code));
  }
  // Only within this window: the rig is polled every second, and taking the focus from another
  // window would run its fields' leave checks and drop what the operator is typing there.
  if (gui::Window* focus = gui::focusWindow(); focus && focus->isWithin(*this)) FOCUS2QRGSLE();
}

void TRANSCEIVER::FOCUS2QRGSLE() {
  QRG_SLE->setFocus();
}

void TRANSCEIVER::PB_SETQRG() {
  toShell("PUTCATSENDQRG", {Value(QRG_SLE->currentText())});
  // Sent: the field follows the rig's readings again.
  QRG_SLE->setModified(false);
  FOCUS2QRGSLE();
}

std::int64_t TRANSCEIVER::dispatch(const gui::Message& m) {
  const std::int64_t result = TRANSCEIVER_VO::dispatch(m);
  if (m.msg == gui::WM_VSCROLL)
    if (gui::Window* spinner = gui::findWindow(gui::Handle(m.lParam))) verticalSpin(*spinner);
  return result;
}

void TRANSCEIVER::verticalSpin(gui::Window& spinner) {
  const std::string text = QRG_SLE->currentText();
  TuneStep step{.text = text};
  if (&spinner == VS_MHZ) {
    step = stepMhz(text, VS_MHZ->position());
  } else if (&spinner == VS_10HZ) {
    step = stepTenHz(text, VS_10HZ->position());
  }
  if (step.mhzSpin) VS_MHZ->setPosition(*step.mhzSpin);
  if (step.tenHzSpin) VS_10HZ->setPosition(*step.tenHzSpin);
  qrg_ = step.text;
  showFrequency(qrg_);
  const bool sent = step.send(UPDATEXMTR->checked());
  if (sent) toShell("PUTCATSENDQRG", {Value(qrg_)});
  // A frequency tuned here and not sent is kept from the link's readings as typed digits are;
  // the rig polled every second would otherwise turn it back before "&Set QRG".
  if (step.text != text) QRG_SLE->setModified(!sent);
}

void TRANSCEIVER::editChange(gui::Window& edit) {
  TRANSCEIVER_VO::editChange(edit);
  if (&edit != QRG_SLE) return;
  qrg_ = QRG_SLE->currentText();
  VS_MHZ->setPosition(mhzOfText(qrg_));
  VS_10HZ->setPosition(tenHzOfText(qrg_));
}

void TRANSCEIVER::buttonClick(gui::Window& button) {
  TRANSCEIVER_VO::buttonClick(button);
  if (!alive()) return;
  if (&button != UPDATEXMTR) {
    const std::vector<gui::RadioButton*> buttons = RBGROUP->buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      if (!buttons[i]->checked()) continue;
      MODETEXT->setCaption(modeTextOf(int(i) + 1));
      break;
    }
    toShell("PUTCATSENDMODE", {Value(MODETEXT->caption()), Value(qrg_)});
  }
  FOCUS2QRGSLE();
}

bool TRANSCEIVER::queryClose() {
  toShell("REMOVETRANSCEIVERFROMCAT");
  if (gui::Window* o = owner(); o && xbase::hasAssign(*o, Symbol("ISTRANSCEIVERACTIVE")))
    xbase::set(*o, Symbol("ISTRANSCEIVERACTIVE"), Value(false));
  enableOwnerItem(true);
  const auto& d = settings::definitions();
  if (d.DEF_TRXMAN || (!d.DEF_HRD_DDE && yaesu())) toShell("PUTCATSTOPTIMER", {Value(false)});
  return true;
}

void TRANSCEIVER::showFrequency(const std::string& text) {
  // A reading that repeats what the field shows leaves it alone: the operator may just have
  // selected the text to type over it.
  if (QRG_SLE->currentText() != text) QRG_SLE->setText(text);
}

void TRANSCEIVER::enableOwnerItem(bool on) {
  gui::Window* o = owner();
  if (!o || !o->menu()) return;
  const int id = framework::MENUGETID(o->menu().get(), Symbol("_TRANSCEIVERCONTROL"));
  if (id) o->menu()->enableItem(id, on);
}

void TRANSCEIVER::toShell(std::string_view operation, std::initializer_list<Value> args) {
  if (gui::Window* o = owner(); o && o->alive()) xbase::sendIfPresent(*o, Symbol(operation), args);
}

void registerTransceiverClasses() {
  registerQrgSleClass();
  using T = TRANSCEIVER;
  xbase::defineClass<T>("TRANSCEIVER")
      .inherits("DTAWINDOW")
      .factory([](gui::Window* owner) { return gui::create<T>(owner).get(); })
      .method("PUTQRGVALUE",
              [](T& w, Value qrg) { w.PUTQRGVALUE(qrg.isString() ? qrg.asString() : ""); })
      .method("PUTMODEVALUE", &T::PUTMODEVALUE)
      .method("FOCUS2QRGSLE", &T::FOCUS2QRGSLE)
      .method("PB_SETQRG", &T::PB_SETQRG);
}

}  // namespace station::transceiver
