/*
 * Shows the transceiver link settings, keeps the controls in step with the chosen link and, on
 * Save, puts them to use. The constructor fills the controls from settings::definitions(), the
 * object that a save later changes in place; until then the edited values live in the controls
 * alone. The tick boxes are the record of the chosen link: linkMode reads them and applyMode turns
 * the answer into enabled and disabled controls. Saving runs in a fixed order: trial record,
 * settings object, transceiver table, link restart, file. The restart has to precede the file,
 * since it may change what is written.
 */
#include "config/k_cat.h"

#include <string>

#include "config/config_messages.h"
#include "config/dialog_values.h"
#include "config/program_browse.h"
#include "config/serial_choices.h"
#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/net/url.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"
#include "settings/config_file.h"
#include "settings/settings_cat_rotor.h"

namespace config {

namespace {

using V = settings::VEL_DEFINITIONS;
using xbase::Symbol;
using xbase::Value;

namespace k_cat {

constexpr int kComPorts = 12;

// One table serves both directions, showSwitches in fill and storeSwitches in store, so a switch
// added here is both shown and saved.
constexpr SwitchBox kBoxes[] = {
    {"CATDTRCB", &V::DEF_CATDTR},         {"CATRTSCB", &V::DEF_CATRTS},
    {"TRXACTIVECB", &V::DEF_TRXMAN},      {"HRDACTIVECB", &V::DEF_HRD_DDE},
    {"RIGCTLDACTIVECB", &V::DEF_RIGCTLD}, {"CATACTIVECB", &V::DEF_COMRIG},
    {"CATREADCB", &V::DEF_RVALUE},        {"CATWRITECB", &V::DEF_SVALUE},
    {"CATSETMODECB", &V::DEF_CATMODE},    {"CATNOMODEXFERCB", &V::DEF_CAT_NO_MODE_XFER},
    {"SMETERCB", &V::DEF_SMETER},
};

// Editable only when the program's own controller speaks to the set.
constexpr const char* kSerialControls[] = {
    "TRANSCEIVERBOX", "S9VALUESLE",  "S960VALUESLE", "PORTNAMEBOX", "BAUDRATEBOX", "PARITYBOX",
    "DATABITSGRP",    "SEVENBITSRB", "EIGHTBITSRB",  "STOPBITSGRP", "STOP1BITRB",  "STOP2BITRB",
    "CATDTRCB",       "CATRTSCB",    "CATREADCB",    "CATWRITECB",
};
// RIGCTLDACTIVECB is not among them: applyMode treats it with the other link boxes, as it must
// stay clickable while the link is off.
constexpr const char* kRigctldControls[] = {"RIGCTLDHOSTSLE", "RIGCTLDPORTSLE", "RIGCTLDPOLLBOX"};

struct LinkBox {
  CatLinkMode mode;
  const char* box;
};
// In the order the shell chooses the link.
constexpr LinkBox kLinkBoxes[] = {{CatLinkMode::kTrxManager, "TRXACTIVECB"},
                                  {CatLinkMode::kHamRadioDeluxe, "HRDACTIVECB"},
                                  {CatLinkMode::kRigctld, "RIGCTLDACTIVECB"}};

gui::ComboBox* combo(gui::Window* control) {
  return dynamic_cast<gui::ComboBox*>(control);
}

}  // namespace k_cat
}  // namespace

K_CAT::K_CAT(gui::Window* owner) : K_CAT_VO(owner) {
  fill();
}

xbase::Symbol K_CAT::className() const {
  static const Symbol name("K_CAT");
  return name;
}

void K_CAT::fillTransceivers() {
  std::string error;
  auto read = readTransceivers(&error);
  if (!read) {
    gui::messageBox(this, radio::ERR_MSG(3945, transceiverTablePath(), error),
                    lang::pick("Konfiguration", "Configuration"),
                    gui::MB_OK | gui::MB_ICONEXCLAMATION);
    // transceivers_ and the box stay empty, which sends fill to the configuration's own values.
    return;
  }
  transceivers_ = std::move(*read);
  if (auto* box = k_cat::combo(control("TRANSCEIVERBOX")))
    for (const TransceiverEntry& t : transceivers_) box->addItem(t.type, Value(double(t.number)));
}

// Takes the first entry with this number; if there is none, the three edits keep their text.
void K_CAT::showModel(int number) {
  for (const TransceiverEntry& t : transceivers_) {
    if (t.number != number) continue;
    setEditText(control("ICOMADDRSLE"), std::to_string(t.address));
    setEditText(control("S9VALUESLE"), std::to_string(t.s9));
    setEditText(control("S960VALUESLE"), std::to_string(t.s60));
    return;
  }
}

// The order matters: the table must be in the box before the stored model can be selected, and the
// switches must be shown before linkMode reads them in the last step.
void K_CAT::fill() {
  const V& def = settings::definitions();
  fillTransceivers();
  auto* box = k_cat::combo(control("TRANSCEIVERBOX"));
  if (box && box->selectValue(Value(double(def.DEF_RIG)))) {
    showModel(def.DEF_RIG);
  } else {
    // A model the table lacks (another version's number, no table) keeps the configuration's
    // own address and scaling, so that a save does not turn them into 0.
    auto shown = [](std::int64_t n) { return n == 0 ? std::string() : std::to_string(n); };
    setEditText(control("ICOMADDRSLE"), shown(def.DEF_ADDR));
    setEditText(control("S9VALUESLE"), shown(def.DEF_SM9));
    setEditText(control("S960VALUESLE"), shown(def.DEF_SM60));
  }
  fillPollBox(k_cat::combo(control("YAESUPOLLBOX")), def.DEF_YAESUPOLL);
  fillPollBox(k_cat::combo(control("TRXPOLLBOX")), def.DEF_TRXPOLL);
  fillPollBox(k_cat::combo(control("RIGCTLDPOLLBOX")), def.DEF_RIGCTLD_POLL);
  setEditText(control("HRDPATHSLE"), def.DEF_HRD_EXE);
  setEditText(control("RIGCTLDHOSTSLE"), def.DEF_RIGCTLD_HOST);
  setEditText(control("RIGCTLDPORTSLE"), std::to_string(def.DEF_RIGCTLD_PORT));
  fillPortBox(k_cat::combo(control("PORTNAMEBOX")), k_cat::kComPorts, def.DEF_COM1);
  fillBaudBox(k_cat::combo(control("BAUDRATEBOX")), def.DEF_BAUD1);
  fillParityBox(k_cat::combo(control("PARITYBOX")), def.DEF_PAR1);
  showBits(control("DATABITSGRP"), def.DEF_DBIT1);
  showBits(control("STOPBITSGRP"), def.DEF_SBIT1);
  // A model missing from the table still shows the configuration's S-meter switch.
  showSwitches(*this, k_cat::kBoxes, def);
  setEditText(control("OFFSETSLE"), std::to_string(def.DEF_CATOFFSET));
  // Also settles a configuration with several links on: with DEF_TRXMAN and DEF_RIGCTLD both set,
  // linkMode returns kTrxManager and the rigctld box is unticked.
  applyMode(linkMode(), def.DEF_RIG);
}

CatLinkMode K_CAT::linkMode() const {
  for (const k_cat::LinkBox& link : k_cat::kLinkBoxes)
    if (isChecked(control(link.box))) return link.mode;
  return CatLinkMode::kSerial;
}

int K_CAT::chosenModel() const {
  const auto* box = k_cat::combo(control("TRANSCEIVERBOX"));
  return int(chosenNumber(box, settings::definitions().DEF_RIG));
}

void K_CAT::applyMode(CatLinkMode mode, int model) {
  const bool serial = mode == CatLinkMode::kSerial;
  for (const char* name : k_cat::kSerialControls) enableControl(control(name), serial);
  // The address edit belongs to models below 200, the Yaesu poll to those from 300: 150 enables
  // the first, 310 the second, 250 neither. Outside serial mode both are off whatever the model.
  enableControl(control("ICOMADDRSLE"), serial && model < 200);
  enableControl(control("YAESUPOLLBOX"), serial && model >= 300);
  enableControl(control("TRXPOLLBOX"), mode == CatLinkMode::kTrxManager);
  for (const char* name : k_cat::kRigctldControls)
    enableControl(control(name), mode == CatLinkMode::kRigctld);
  const bool hrdPath = serial || mode == CatLinkMode::kHamRadioDeluxe;
  enableControl(control("HRDPATHSLE"), hrdPath);
  enableControl(control("K_CAT_HRDBROWSEPB"), hrdPath);
  for (const k_cat::LinkBox& link : k_cat::kLinkBoxes) {
    // In serial mode no box counts as other, so unticking the active link makes all three
    // available again. While a link is on the others are disabled, so it has to be unticked before
    // another can be chosen.
    const bool other = !serial && link.mode != mode;
    if (other) setChecked(control(link.box), false);
    enableControl(control(link.box), !other);
  }
}

void K_CAT::listBoxSelect(gui::Window& list) {
  K_CAT_VO::listBoxSelect(list);
  if (list.nameSymbol() != Symbol("TRANSCEIVERBOX")) return;
  auto* box = k_cat::combo(&list);
  if (!box || box->selectedIndex() < 0) return;
  const int number = int(chosenNumber(box, 0));
  for (const TransceiverEntry& t : transceivers_) {
    if (t.number != number) continue;
    // Relies on applyMode keeping this list disabled outside serial mode. The limits are the ones
    // used there, > 299 being the same as >= 300.
    enableControl(control("ICOMADDRSLE"), number < 200);
    enableControl(control("YAESUPOLLBOX"), number > 299);
    showModel(number);
    return;
  }
}

void K_CAT::buttonClick(gui::Window& button) {
  K_CAT_VO::buttonClick(button);
  for (const k_cat::LinkBox& link : k_cat::kLinkBoxes) {
    if (button.nameSymbol() == Symbol(link.box)) {
      // linkMode reads the ticks as they stand, so the box must have changed before this handler
      // runs. The model is passed along because leaving a link brings back the address and poll
      // rules.
      applyMode(linkMode(), chosenModel());
      return;
    }
  }
}

void K_CAT::K_CAT_HRDBROWSEPB() {
  browseProgram(this, control("HRDPATHSLE"), 2394);
}

void K_CAT::K_CAT_XLT_PB() {
  // Created by class name, so this code needs no header of K_CAT_XLT; a result that is not a
  // window is not shown.
  Value dialog = xbase::createInstance(Symbol("K_CAT_XLT"), {value()});
  if (auto* d = dialog.objectAs<gui::Window>()) d->show(gui::SW_SHOWNORMAL);
}

// Reads the controls afresh on each call, so it can fill a trial copy and then the real settings
// alike. The old values serve as fallback for boxes without a selection.
void K_CAT::store(V& def) const {
  auto* port = k_cat::combo(control("PORTNAMEBOX"));
  def.DEF_COM1 = chosenPort(port, def.DEF_COM1);
  // Without a port the next start would ignore the whole section.
  if (def.DEF_COM1.empty()) def.DEF_COM1 = "COM1";
  def.DEF_BAUD1 = std::int32_t(chosenNumber(k_cat::combo(control("BAUDRATEBOX")), def.DEF_BAUD1));
  def.DEF_PAR1 = std::uint8_t(chosenNumber(k_cat::combo(control("PARITYBOX")), def.DEF_PAR1));
  // A group without a pressed button keeps what is stored.
  def.DEF_DBIT1 = chosenBits(control("DATABITSGRP"), def.DEF_DBIT1);
  def.DEF_SBIT1 = chosenBits(control("STOPBITSGRP"), def.DEF_SBIT1);
  def.DEF_RIG = std::uint16_t(chosenModel());
  def.DEF_YAESUPOLL =
      std::uint8_t(chosenNumber(k_cat::combo(control("YAESUPOLLBOX")), def.DEF_YAESUPOLL));
  def.DEF_ADDR = std::int32_t(leadingNumber(editText(control("ICOMADDRSLE"))));
  def.DEF_SM9 = std::uint16_t(leadingNumber(editText(control("S9VALUESLE"))));
  def.DEF_SM60 = std::uint16_t(leadingNumber(editText(control("S960VALUESLE"))));
  storeSwitches(*this, k_cat::kBoxes, def);
  def.DEF_CATOFFSET = std::uint32_t(leadingNumber(editText(control("OFFSETSLE"))));
  def.DEF_TRXPOLL =
      std::uint8_t(chosenNumber(k_cat::combo(control("TRXPOLLBOX")), def.DEF_TRXPOLL));
  def.DEF_HRD_EXE = editText(control("HRDPATHSLE"));
  // The daemon's address as its own tools take it, "host:port", is stored as host and port.
  const net::HostPort daemon = net::splitHostPort(editText(control("RIGCTLDHOSTSLE")));
  def.DEF_RIGCTLD_HOST = daemon.host.empty() ? "127.0.0.1" : daemon.host;
  // A port in the host edit wins over the port edit: "shack:4533" stores 4533 even if the other
  // edit says 4532.
  const std::int64_t tcpPort =
      daemon.port != 0 ? daemon.port : leadingNumber(editText(control("RIGCTLDPORTSLE")));
  // Values outside 1 to 65535 fall back to the default, so 70000 becomes 4532.
  def.DEF_RIGCTLD_PORT = tcpPort > 0 && tcpPort < 65536 ? std::int32_t(tcpPort) : 4532;
  def.DEF_RIGCTLD_POLL =
      std::uint8_t(chosenNumber(k_cat::combo(control("RIGCTLDPOLLBOX")), def.DEF_RIGCTLD_POLL));
}

void K_CAT::restartLink() {
  gui::Window* shell = owner();
  if (!shell) return;
  auto call = [shell](const char* method, std::initializer_list<Value> args = {}) {
    xbase::sendIfPresent(*shell, Symbol(method), args);
  };
  V& def = settings::definitions();
  // Stopped before DEF_COMRIG is tested, so that switching CAT off in the dialog also ends a
  // running link.
  call("PUTCATSTOPTIMER", {Value(true)});
  call("STOPCAT");
  if (!def.DEF_COMRIG) return;
  call("STARTCAT");
  // STARTCAT may have switched DEF_COMRIG off again, hence the second test; without it flow
  // control and timer would be set up for a link that did not start.
  if (!def.DEF_COMRIG) return;
  call("SETCATDTRRTSFLOW");
  auto poll = [&](std::uint8_t seconds) {
    call("PUTCATSTARTTIMER");
    call("PUTCATTIMERVALUE", {Value(double(seconds * 1000))});
  };
  // The program links poll on their own timer, the serial controller only for a Yaesu set.
  const std::uint8_t programPoll = def.DEF_TRXMAN ? def.DEF_TRXPOLL : def.DEF_RIGCTLD_POLL;
  if (def.DEF_TRXMAN || (def.DEF_RIGCTLD && !def.DEF_HRD_DDE)) {
    if (programPoll == 0)
      call("PUTCATSTOPTIMER", {Value(true)});
    else
      poll(programPoll);
    return;
  }
  // The blank matches neither letter below. For a maker other than Y with a poll rate set, the
  // timer stays as the first call left it.
  const char maker = def.DEF_CPNY.empty() ? ' ' : def.DEF_CPNY.front();
  if (def.DEF_YAESUPOLL == 0)
    call("PUTCATSTOPTIMER", {Value(true)});
  else if (maker == 'Y')
    poll(def.DEF_YAESUPOLL);
  if (maker == 'K') call(def.DEF_RVALUE ? "STARTAUTOINFO" : "STOPAUTOINFO");
}

void K_CAT::K_CAT_SAVE_PB() {
  V& def = settings::definitions();
  V record = def;
  // A copy is filled first, so that a refusal leaves the live settings untouched.
  store(record);
  // Before the table, the link or the file is touched: the writer would stop halfway.
  if (refuseUnstorableChanges(this, record)) return;
  store(def);
  std::string error;
  // Has to come before restartLink, which tests the first letter of DEF_CPNY. With neither a
  // company nor an error the old DEF_CPNY stays; a failed table write is reported, but the save
  // goes on.
  if (auto company =
          writeBackTransceiver(def.DEF_RIG, def.DEF_ADDR, def.DEF_SM9, def.DEF_SM60, &error)) {
    def.DEF_CPNY = *company;
  } else if (!error.empty()) {
    gui::messageBox(this, radio::ERR_MSG(3946, transceiverTablePath(), error),
                    lang::pick("Konfiguration", "Configuration"),
                    gui::MB_OK | gui::MB_ICONEXCLAMATION);
  }
  restartLink();
  // By now the settings are changed and the link is restarted, so a failed write leaves both in
  // force and the dialog open for another try.
  if (std::error_code failed = settings::PUTINICAT(def)) {
    reportWriteFailure(this, settings::configurationPath(), failed);
    return;
  }
  endDialog(gui::IDOK);
}

}  // namespace config
