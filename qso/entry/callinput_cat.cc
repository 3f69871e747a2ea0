// The entry window's CAT, frequency publication and rotor: what the CAT links and the spot
// windows deliver, the two CAT buttons, and the registration of the rotor buttons
// (callinput_rotor.cc).
#include "framework/waits.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/callinput_internal.h"
#include "qso/qso_page_helpers.h"
#include "radio/band_plan_mode.h"
#include "radio/bands.h"
#include "settings/settings.h"

namespace qso {

namespace {

using xbase::Value;

constexpr std::uint32_t kCatCommandGapMs = 200;

void enableBoth(gui::Window* a, gui::Window* b, bool on) {
  for (gui::Window* button : {a, b})
    if (button) button->enable(on);
}

// The field that had the focus last gets it back after a button took it.
void refocus(gui::Window* field) {
  if (field && field->alive()) field->setFocus();
}

}  // namespace

bool CALLINPUT::typedInto(const gui::Edit* field) const {
  return field && gui::focusWindow() == field && field->modified();
}

void CALLINPUT::PUTQRGVALUE(const std::string& qrg, bool setMode) {
  // A reading of the rig never overwrites what the operator is typing; a spot taken on purpose
  // does.
  if (!setMode && inOperatorsHands(QSO_QRG_VAR, qrg)) return;
  PUTFREQVAR(qrg);
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  if (!setMode || !d.DEF_CATMODE || radio::velBands().GETBAND(qrg) <= 0) return;
  setText(QSO_MODE_VAR, radio::bandPlanModeText(qrg, d));
}

void CALLINPUT::PUTMODEVALUE(const std::string& mode) {
  if (inOperatorsHands(QSO_MODE_VAR, mode)) return;
  setText(QSO_MODE_VAR, mode);
  publishMode(*this);
  followContestReport(*this);
}

void CALLINPUT::PUTSMETERVALUE(const std::string& report) {
  // With contest serial numbers the sent report carries the number given out; a signal report
  // over it would lose the number for the contact and reset the counter from it.
  if (settings::definitions().DEF_QSONR) return;
  // The S-meter comes with every poll: a report being typed is kept, as mode and frequency are.
  if (inOperatorsHands(QSO_GRPT_VAR, report)) return;
  setText(QSO_GRPT_VAR, report);
}

void CALLINPUT::readRig() {
  // Asked for: the readings replace the fields even where the operator was typing, also when
  // they come after the call (a link that answers later); what is typed after it is kept.
  for (gui::Edit* field :
       {static_cast<gui::Edit*>(QSO_QRG_VAR), static_cast<gui::Edit*>(QSO_MODE_VAR),
        static_cast<gui::Edit*>(QSO_GRPT_VAR)})
    if (field) field->setModified(false);
  if (gui::Window* shell = ownerWith(this, "PUTCATREADCMD"))
    callIfPresent(shell, "PUTCATREADCMD", {Value(fieldText(QSO_MODE_VAR))});
}

void CALLINPUT::QSOREADCAT_CLICK() {
  gui::Window* back = oCurrentEditField;
  readRig();
  refocus(back);
}

void CALLINPUT::QSOSENDCAT_CLICK() {
  gui::Window* back = oCurrentEditField;
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  gui::Window* shell = ownerWith(this, "PUTCATSENDQRG");
  auto sendQrg = [&] { callIfPresent(shell, "PUTCATSENDQRG", {Value(fieldText(QSO_QRG_VAR))}); };
  auto sendMode = [&] {
    callIfPresent(shell, "PUTCATSENDMODE",
                  {Value(fieldText(QSO_MODE_VAR)), Value(fieldText(QSO_QRG_VAR))});
  };
  // These links (and one CI-V address) switch the mode only before the frequency is set.
  const bool modeFirst = d.DEF_TRXMAN || d.DEF_HRD_DDE || d.DEF_ADDR == 847;
  if (modeFirst) {
    sendMode();
    framework::waitMs(kCatCommandGapMs);
    sendQrg();
  } else {
    sendQrg();
    framework::waitMs(kCatCommandGapMs);
    sendMode();
  }
  refocus(back);
}

void CALLINPUT::ENABLECATPB() {
  enableBoth(QSOREADCAT, QSOSENDCAT, true);
}

void CALLINPUT::DISABLECATPB() {
  enableBoth(QSOREADCAT, QSOSENDCAT, false);
}

void CALLINPUT::ENABLEROTORPB() {
  if (settings::definitions().DEF_ROTOR_IF != 0)
    enableBoth(QSO_ROTOR_SHORT_PB, QSO_ROTOR_LONG_PB, true);
}

void CALLINPUT::DISABLEROTORPB() {
  enableBoth(QSO_ROTOR_SHORT_PB, QSO_ROTOR_LONG_PB, false);
}

void CALLINPUT::RESETDDE() {
  peers.oRotorClient = Value();
  peers.lRotorLink = false;
}

void defineCatMembers(xbase::ClassDef<CALLINPUT>& def) {
  using C = CALLINPUT;
  def.method("PUTQRGVALUE",
             [](C& w, Value qrg, Value setMode) {
               w.PUTQRGVALUE(valueText(qrg), setMode.isLogic() && setMode.asLogic());
             })
      .method("PUTMODEVALUE", [](C& w, Value mode) { w.PUTMODEVALUE(valueText(mode)); })
      .method("PUTSMETERVALUE", [](C& w, Value r) { w.PUTSMETERVALUE(valueText(r)); })
      .method("SPUTSMETERVALUE", [](C& w, Value r) { w.PUTSMETERVALUE(valueText(r)); })
      .method("QSOREADCAT", &C::QSOREADCAT_CLICK)
      .method("QSOSENDCAT", &C::QSOSENDCAT_CLICK)
      .method("ENABLECATPB", &C::ENABLECATPB)
      .method("DISABLECATPB", &C::DISABLECATPB)
      .method("QSO_ROTOR_SHORT_PB", &C::QSO_ROTOR_SHORT_PB_CLICK)
      .method("QSO_ROTOR_LONG_PB", &C::QSO_ROTOR_LONG_PB_CLICK)
      .method("ENABLEROTORPB", &C::ENABLEROTORPB)
      .method("DISABLEROTORPB", &C::DISABLEROTORPB)
      .method("RESETDDE", &C::RESETDDE);
}

}  // namespace qso
