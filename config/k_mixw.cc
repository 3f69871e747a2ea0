/*
 * Shows the MixW settings, stores them and brings an open entry window into line. One table ties
 * each check box to its settings member and serves both loading and saving. followSwitch() derives
 * the enabled state of the dependent controls from the main box, after loading and again after
 * button clicks. On OK the settings are written first, and the entry window is addressed only if
 * that succeeds.
 */
#include "config/k_mixw.h"

#include "config/dialog_values.h"
#include "config/program_browse.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/settings_mixw.h"

namespace config {

namespace {

using V = settings::VEL_DEFINITIONS;
using xbase::Symbol;
using xbase::Value;

namespace k_mixw {

// A new switch needs one row here and a check box of the same name in the layout; showSwitches()
// and storeSwitches() then both cover it.
constexpr SwitchBox kBoxes[] = {
    {"K_MIXW_GETDATA", &V::DEF_MIXW_ON}, {"K_MIXW_SAVE_BUTTON", &V::DEF_MIXW_SAVE_BUTTON},
    {"DATECB", &V::DEF_MIXW_DATE},       {"TIMECB", &V::DEF_MIXW_TIME},
    {"QRGCB", &V::DEF_MIXW_QRG},         {"MODECB", &V::DEF_MIXW_MODE},
    {"QTHCB", &V::DEF_MIXW_QTH},         {"OPNAMECB", &V::DEF_MIXW_OPNAME},
    {"LOCATORCB", &V::DEF_MIXW_LOCATOR}, {"ERPTCB", &V::DEF_MIXW_ERPT},
    {"GRPTCB", &V::DEF_MIXW_GRPT},       {"REMARKSCB", &V::DEF_MIXW_REMARKS},
    {"QSLMGRCB", &V::DEF_MIXW_QSLMGR},   {"IOTACB", &V::DEF_MIXW_IOTA},
    {"USSTATECB", &V::DEF_MIXW_USSTATE}, {"USCOUNTYCB", &V::DEF_MIXW_USCOUNTY},
};

}  // namespace k_mixw
}  // namespace

K_MIXW::K_MIXW(gui::Window* owner) : K_MIXW_VO(owner) {
  const V& def = settings::definitions();
  setEditText(control("K_MIXW_PATH_SLE"), def.DEF_MIXW_EXE);
  showSwitches(*this, k_mixw::kBoxes, def);
  // Must follow showSwitches(), because it reads the box that call has just set.
  followSwitch();
}

xbase::Symbol K_MIXW::className() const {
  static const Symbol name("K_MIXW");
  return name;
}

// Covers the path, its browse button and the save-button box; the boxes for single fields stay as
// they are.
void K_MIXW::followSwitch() {
  const bool on = isChecked(control("K_MIXW_GETDATA"));
  for (const char* name : {"K_MIXW_PATH_SLE", "K_MIXW_PATH_PB", "K_MIXW_SAVE_BUTTON"})
    if (gui::Window* c = control(name)) c->enable(on);
}

void K_MIXW::buttonClick(gui::Window& button) {
  // The base goes first, so that followSwitch() sees the state after the click.
  K_MIXW_VO::buttonClick(button);
  followSwitch();
}

void K_MIXW::K_MIXW_PATH_PB() {
  browseProgram(this, control("K_MIXW_PATH_SLE"), 2316);
}

// Writes only to the record passed in; the dialog itself is unchanged.
void K_MIXW::store(V& def) const {
  def.DEF_MIXW_EXE = xbase::ALLTRIM(editText(control("K_MIXW_PATH_SLE")));
  storeSwitches(*this, k_mixw::kBoxes, def);
}

void K_MIXW::K_MIXW_OKPB() {
  if (!saveSettings(
          this, [this](V& def) { store(def); },
          [](const V& def) { return settings::PUTINIMIXW(def); }))
    return;
  gui::Window* shell = owner();
  // Without an owner the result is an empty Value.
  const Value found =
      shell ? xbase::sendIfPresent(*shell, Symbol("GETCHILD"), {Value(Symbol("CALLINPUT"))})
            : Value();
  if (auto* entry = found.objectAs<gui::Window>()) {
    // Asks the stored settings, not the check box.
    if (settings::definitions().DEF_MIXW_ON) {
      xbase::sendIfPresent(*entry, Symbol("ENABLEMIXWPB"));
    } else {
      xbase::sendIfPresent(*entry, Symbol("DISABLEMIXWPB"));
      const Value running = xbase::sendIfPresent(*entry, Symbol("ISMIXWRUNNING"));
      // The stop message is sent only for a logical true; another kind of answer counts as not
      // running.
      if (running.isLogic() && running.asLogic()) xbase::sendIfPresent(*entry, Symbol("STOPMIXW"));
    }
  }
  endDialog(gui::IDOK);
}

}  // namespace config
