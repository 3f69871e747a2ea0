/*
 * Moves the rotor choice and one controller's serial settings between the settings and the
 * controls. The constructor and a click on an interface button both go through controllerOf, which
 * turns a code into a set of member pointers, so one set of serial controls can serve two
 * controllers. The controls are copied into a settings record only in store, which K_ROTOR_OKPB
 * hands to saveSettings. The owner window is told about the new choice, and the dialog closed,
 * only after that call succeeds.
 */
#include "config/k_rotor.h"

#include <string>

#include "config/dialog_values.h"
#include "config/program_browse.h"
#include "config/serial_choices.h"
#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/lang/texts.h"
#include "platform/xbase/object_model.h"
#include "settings/settings_cat_rotor.h"

namespace config {

namespace {

using V = settings::VEL_DEFINITIONS;
using xbase::Symbol;
using xbase::Value;

namespace k_rotor {

constexpr int kComPorts = 8;

// The serial settings of one controller.
struct ControllerFields {
  // Pointers to members instead of values, so that the same table reads from
  // settings::definitions() and writes into the record given to store.
  std::string V::*port;
  std::int32_t V::*baud;
  std::uint8_t V::*parity;
  std::uint8_t V::*dataBits;
  std::uint8_t V::*stopBits;
  bool V::*dtr;
  bool V::*rts;
};

// The order must follow ControllerFields. Parity, data bits and stop bits have the same type, as
// do the two flags, so swapped entries would compile without complaint.
constexpr ControllerFields kBigBoy{&V::DEF_BIGBOY_COM,  &V::DEF_BIGBOY_BAUD, &V::DEF_BIGBOY_PAR,
                                   &V::DEF_BIGBOY_DBIT, &V::DEF_BIGBOY_SBIT, &V::DEF_BIGBOY_DTR,
                                   &V::DEF_BIGBOY_RTS};
constexpr ControllerFields kProSisTel{
    &V::DEF_PROSISTEL_COM,  &V::DEF_PROSISTEL_BAUD, &V::DEF_PROSISTEL_PAR, &V::DEF_PROSISTEL_DBIT,
    &V::DEF_PROSISTEL_SBIT, &V::DEF_PROSISTEL_DTR,  &V::DEF_PROSISTEL_RTS};

// A null result means the code has no serial settings, and callers use it as that test: 4 gives
// the BigBoy members, 5 the ProSisTel ones, and 0 to 3 give null.
const ControllerFields* controllerOf(int code) {
  return code == 4 ? &kBigBoy : code == 5 ? &kProSisTel : nullptr;
}

constexpr const char* kSerialControls[] = {"PORTNAMEBOX", "BAUDRATEBOX", "PARITYBOX",
                                           "SEVENBITSRB", "EIGHTBITSRB", "STOP1BITRB",
                                           "STOP2BITRB",  "DTRDSRCB",    "RTSCTSCB"};

gui::ComboBox* combo(gui::Window* control) {
  return dynamic_cast<gui::ComboBox*>(control);
}

}  // namespace k_rotor
}  // namespace

K_ROTOR::K_ROTOR(gui::Window* owner) : K_ROTOR_VO(owner) {
  const V& def = settings::definitions();
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("ROTORRBG")))
    group->setValue(Value(double(def.DEF_ROTOR_IF)));
  setEditText(control("K_ROTOR_PATH_SLE"), def.DEF_ROTOR_EXE);
  enablePath(def.DEF_ROTOR_IF != 0);
  enableSerial(k_rotor::controllerOf(def.DEF_ROTOR_IF) != nullptr);
  // The boxes are filled here without a stored setting so that they are set up for codes without a
  // controller too; for 4 and 5 showController fills them again with the stored values.
  fillPortBox(k_rotor::combo(control("PORTNAMEBOX")), k_rotor::kComPorts, "");
  fillBaudBox(k_rotor::combo(control("BAUDRATEBOX")), -1);
  fillParityBox(k_rotor::combo(control("PARITYBOX")), 255);
  if (k_rotor::controllerOf(def.DEF_ROTOR_IF)) showController(def.DEF_ROTOR_IF);
}

xbase::Symbol K_ROTOR::className() const {
  static const Symbol name("K_ROTOR");
  return name;
}

void K_ROTOR::enableSerial(bool on) {
  for (const char* name : k_rotor::kSerialControls)
    if (gui::Window* c = control(name)) c->enable(on);
}

void K_ROTOR::enablePath(bool on) {
  for (const char* name : {"K_ROTOR_PATH_SLE", "K_ROTOR_PATH_PB"})
    if (gui::Window* c = control(name)) c->enable(on);
}

// Reads the stored record, not the controls. For code 5, for example, def.*fields->baud is
// DEF_PROSISTEL_BAUD. A code without a controller leaves the controls as they are.
void K_ROTOR::showController(int code) {
  const k_rotor::ControllerFields* fields = k_rotor::controllerOf(code);
  if (!fields) return;
  const V& def = settings::definitions();
  fillPortBox(k_rotor::combo(control("PORTNAMEBOX")), k_rotor::kComPorts, def.*fields->port);
  fillBaudBox(k_rotor::combo(control("BAUDRATEBOX")), def.*fields->baud);
  fillParityBox(k_rotor::combo(control("PARITYBOX")), def.*fields->parity);
  showBits(control("DATABITSGRP"), def.*fields->dataBits);
  showBits(control("STOPBITSGRP"), def.*fields->stopBits);
  setChecked(control("DTRDSRCB"), def.*fields->dtr);
  setChecked(control("RTSCTSCB"), def.*fields->rts);
}

// Falls back to the stored code when the group is missing or its value is not a number, so saving
// then keeps the interface.
int K_ROTOR::chosenCode() const {
  auto* group = dynamic_cast<const gui::RadioButtonGroup*>(control("ROTORRBG"));
  const Value v = group ? group->value() : Value();
  return v.isNumber() ? int(v.asNumber()) : settings::definitions().DEF_ROTOR_IF;
}

void K_ROTOR::buttonClick(gui::Window& button) {
  K_ROTOR_VO::buttonClick(button);
  // The button name is rebuilt from each code, so the layout's names must keep this pattern.
  // ROTOR4RB matches at code 4: the BigBoy settings are loaded and the serial controls enabled.
  // Other buttons match nothing and change nothing here.
  for (int code = 0; code <= 5; ++code) {
    if (button.nameSymbol() != Symbol("ROTOR" + std::to_string(code) + "RB")) continue;
    const bool serial = k_rotor::controllerOf(code) != nullptr;
    if (serial) showController(code);
    enablePath(code >= 1 && code <= 3);
    enableSerial(serial);
    return;
  }
}

void K_ROTOR::K_ROTOR_PATH_PB() {
  browseProgram(this, control("K_ROTOR_PATH_SLE"), 1973);
}

// Expects a record that already holds the stored settings, because its own values serve as
// fallbacks for the lists and bit groups. The fields of the controller not chosen stay untouched.
void K_ROTOR::store(V& def) const {
  const int code = chosenCode();
  def.DEF_ROTOR_IF = std::uint8_t(code);
  def.DEF_ROTOR_EXE = editText(control("K_ROTOR_PATH_SLE"));
  const k_rotor::ControllerFields* fields = k_rotor::controllerOf(code);
  if (!fields) return;
  def.*fields->port = chosenPort(k_rotor::combo(control("PORTNAMEBOX")), def.*fields->port);
  def.*fields->baud =
      std::int32_t(chosenNumber(k_rotor::combo(control("BAUDRATEBOX")), def.*fields->baud));
  def.*fields->parity =
      std::uint8_t(chosenNumber(k_rotor::combo(control("PARITYBOX")), def.*fields->parity));
  def.*fields->dataBits = chosenBits(control("DATABITSGRP"), def.*fields->dataBits);
  def.*fields->stopBits = chosenBits(control("STOPBITSGRP"), def.*fields->stopBits);
  def.*fields->dtr = isChecked(control("DTRDSRCB"));
  def.*fields->rts = isChecked(control("RTSCTSCB"));
}

void K_ROTOR::K_ROTOR_OKPB() {
  if (!saveSettings(
          this, [this](V& def) { store(def); },
          [](const V& def) { return settings::PUTINIROTOR(def); }))
    return;
  // The code is read back from the definitions, so this relies on saveSettings having put the new
  // record in place. Code 3 sends CREATEHRS and ENABLEROTORPB, 4 sends DESTROYHRS and
  // ENABLEROTORPB, 0 sends DESTROYHRS and DISABLEROTORPB.
  if (gui::Window* shell = owner()) {
    const int code = settings::definitions().DEF_ROTOR_IF;
    xbase::sendIfPresent(*shell, Symbol(code == 3 ? "CREATEHRS" : "DESTROYHRS"));
    xbase::sendIfPresent(*shell, Symbol(code != 0 ? "ENABLEROTORPB" : "DISABLEROTORPB"));
  }
  endDialog(gui::IDOK);
}

}  // namespace config
