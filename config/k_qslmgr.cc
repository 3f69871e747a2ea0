/*
 * Moves the QSL manager choices between the settings and the dialog's radio buttons, and keeps the
 * folder field enabled only while the Tessel list is chosen. The list folder is held in the global
 * GCQSLMGR_PATH, not in the settings record, so Save checks it, passes it to the writer and
 * restores it separately from the record that saveSettings handles.
 */
#include "config/k_qslmgr.h"

#include <string>
#include <vector>

#include "config/callbook_settings_values.h"
#include "config/config_messages.h"
#include "config/dialog_values.h"
#include "config/folder_browse.h"
#include "framework/global_store.h"
#include "platform/gui/buttons.h"
#include "platform/xbase/strings.h"
#include "settings/settings_callbook.h"

namespace config {

namespace {

using V = settings::VEL_DEFINITIONS;
using xbase::Symbol;

namespace k_qslmgr {

// Null when the control is missing or is not a radio group, so callers test the result.
gui::RadioButtonGroup* group(const K_QSLMGR& dialog, const char* name) {
  return dynamic_cast<gui::RadioButtonGroup*>(dialog.control(name));
}

}  // namespace k_qslmgr
}  // namespace

K_QSLMGR::K_QSLMGR(gui::Window* owner) : K_QSLMGR_VO(owner) {
  fill();
}

xbase::Symbol K_QSLMGR::className() const {
  static const xbase::Symbol name("K_QSLMGR");
  return name;
}

void K_QSLMGR::enableFolder(bool on) {
  for (const char* name : {"K_MGR_PATH_VAR", "K_MGR_PATH_PB"})
    if (gui::Window* w = control(name)) w->enable(on);
}

void K_QSLMGR::fill() {
  const V& def = settings::definitions();
  const xbase::Value folder = framework::GETGLOBAL(Symbol("GCQSLMGR_PATH"));
  setEditText(control("K_MGR_PATH_VAR"), folder.isString() ? folder.asString() : std::string());
  // Folds two flags into one radio value, Tessel winning: both set gives "1", Korrin alone "2",
  // neither "0". The strings must match those given to the buttons in K_QSLMGR_VO.
  const char* list = def.DEF_TESSEL_INST ? "1" : def.DEF_KORRIN_INST ? "2" : "0";
  if (auto* g = k_qslmgr::group(*this, "K_QSL_DB_GB")) g->setValue(xbase::Value(list));
  enableFolder(def.DEF_TESSEL_INST);
  press(control(def.DEF_CDCALL ? "K_QSL_DB_CD_PB" : "K_QSL_DB_PB"));
  press(control(def.DEF_CD_MGR_AUTO ? "K_QSL_UN_AUTO_PB" : "K_QSL_UN_MANU_PB"));
}

void K_QSLMGR::buttonClick(gui::Window& button) {
  K_QSLMGR_VO::buttonClick(button);
  // The base class's handling of the click may end the dialog, so the controls are touched only if
  // it is still alive.
  if (!alive()) return;
  const Symbol name = button.nameSymbol();
  if (name == Symbol("K_MGRTESSEL_INST")) enableFolder(true);
  if (name == Symbol("K_MGRNONE_INST") || name == Symbol("K_MGRKORRIN_INST")) enableFolder(false);
}

void K_QSLMGR::K_MGR_PATH_PB() {
  browseFolderInto(*this, control("K_MGR_PATH_VAR"), 1976);
}

void K_QSLMGR::store(V& record) const {
  const gui::RadioButtonGroup* lists = k_qslmgr::group(*this, "K_QSL_DB_GB");
  const xbase::Value chosen = lists ? lists->value() : xbase::Value();
  // Without a group or a string value this is empty, which clears both flags just as "0" does for
  // None.
  const std::string list = chosen.isString() ? xbase::ALLTRIM(chosen.asString()) : std::string();
  record.DEF_TESSEL_INST = list == "1";
  record.DEF_KORRIN_INST = list == "2";
  record.DEF_CDCALL = isChecked(control("K_QSL_DB_CD_PB"));
  record.DEF_CD_MGR_AUTO = isChecked(control("K_QSL_UN_AUTO_PB"));
}

void K_QSLMGR::K_QSLMGR_SAVE() {
  const std::string folder = storedFolder(editText(control("K_MGR_PATH_VAR")));
  // Before anything is written: the folder goes into the configuration file.
  if (refuseUnstorableText(this, std::vector<std::string>{folder})) return;
  // Read before the writer runs, so that a failed write can put the old folder back.
  const xbase::Value before = framework::GETGLOBAL(Symbol("GCQSLMGR_PATH"));
  const bool saved = saveSettings(
      this, [this](V& record) { store(record); },
      [&](const V& record) {
        std::error_code failed = settings::PUTINIQSLMGR(folder, record);
        // The folder stays the one in force until a save succeeds.
        if (failed) framework::SETGLOBAL(Symbol("GCQSLMGR_PATH"), before);
        return failed;
      });
  if (saved && alive()) endDialog(gui::IDOK);
}

}  // namespace config
