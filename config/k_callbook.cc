/*
 * Moves the callbook settings between the settings object, the global store and the dialog's
 * controls. The constructor fills the controls, the handlers change them while the dialog is open,
 * and K_CD_QSL_SAVE reads everything back. Saving runs in a fixed order: check the folder texts,
 * check the CD, write the password to the secrets file, then store the record and write the
 * configuration.
 */
#include "config/k_callbook.h"

#include <array>
#include <string>
#include <vector>

#include "config/callbook_settings_values.h"
#include "config/config_messages.h"
#include "config/dialog_values.h"
#include "config/folder_browse.h"
#include "framework/global_store.h"
#include "platform/gui/edit.h"
#include "platform/gui/message_box.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "radio/callbook.h"
#include "settings/secrets.h"
#include "settings/settings_callbook.h"

namespace config {

namespace {

using V = settings::VEL_DEFINITIONS;
using xbase::Symbol;

const Symbol kColumn("CALLBOOK");

// Indexed by source number minus 1, so source 2 is "Buckmaster Hamcall". orderValue lists its
// in-use flags in the same order; a change here must be made there too.
constexpr const char* kSourceTexts[] = {"Amateur Radio Callbook", "Buckmaster Hamcall", "QRZ"};

// One table serves both directions: fill shows the switches through it and store takes them back,
// so a switch added here is both shown and saved.
constexpr SwitchBox kBoxes[] = {
    {"K_CD_NONE_CB", &V::DEF_CD_NOT_USED},
    {"K_CD_RACB_CB", &V::DEF_CD_RACB_INST},
    {"K_CD_HAMCALL_CB", &V::DEF_CD_HAMCALL_INST},
    {"K_CD_QRZ_CB", &V::DEF_CD_QRZ_INST},
    {"K_CD_QRZXML_CB", &V::DEF_CD_QRZ_XML},
    {"K_CD_QTH", &V::DEF_CDQTH},
    {"K_CD_NAME", &V::DEF_CDNAME},
    {"K_CD_LOC", &V::DEF_CDLOC},
    {"K_CD_SPEZ", &V::DEF_CDWAS},
};

// Greyed by "Kein Callbook", in this order.
constexpr const char* kCallbookControls[] = {
    "K_CD_RACB_CB",  "K_CD_HAMCALL_CB", "K_CD_QRZ_CB",    "K_CD_PATH_VAR",
    "K_CD_PATH_PB",  "K_CD1_PATH_VAR",  "K_CD1_PATH_PB",  "K_CD_PROXY_VAR",
    "K_CD_PORT_VAR", "K_CD_QRZID_VAR",  "K_CD_QRZPW_VAR", "K_CD_QRZXML_CB",
};

// An unset global or one that is not text gives an empty string.
std::string globalText(const char* key) {
  const xbase::Value v = framework::GETGLOBAL(Symbol(key));
  return v.isString() ? v.asString() : std::string();
}

}  // namespace

K_CALLBOOK::K_CALLBOOK(gui::Window* owner) : K_CALLBOOK_VO(owner) {
  fill();
}

xbase::Symbol K_CALLBOOK::className() const {
  static const xbase::Symbol name("K_CALLBOOK");
  return name;
}

gui::ListView* K_CALLBOOK::order() const {
  return dynamic_cast<gui::ListView*>(control("LVCALLBOOK"));
}

void K_CALLBOOK::fill() {
  const V& def = settings::definitions();
  setEditText(control("K_CD_PATH_VAR"), globalText("GCCD_PATH"));
  setEditText(control("K_CD1_PATH_VAR"), globalText("GCCD1_PATH"));
  // Shown only: the settings take the defaults when saved.
  setEditText(control("K_CD_PROXY_VAR"), def.DEF_QRZ_PROXY);
  // A stored port of 0 counts as none set and appears as 80; 8080 appears as it is.
  setEditText(control("K_CD_PORT_VAR"),
              std::to_string(def.DEF_QRZ_PROXYPORT == 0 ? 80 : def.DEF_QRZ_PROXYPORT));
  // Each flag chooses between two buttons; store asks only K_CD_UN_AUTO_PB and K_CD_FLD_SEL_PB,
  // since the other button of each pair means false.
  press(control(def.DEF_CD_FLD_AUTO ? "K_CD_UN_AUTO_PB" : "K_CD_UN_MANU_PB"));
  press(control(def.DEF_CD_FLD_SEL ? "K_CD_FLD_SEL_PB" : "K_CD_FLD_ALL_PB"));
  showSwitches(*this, kBoxes, def);
  if (def.DEF_CD_NOT_USED)
    for (const char* name : {"K_CD_RACB_CB", "K_CD_HAMCALL_CB", "K_CD_QRZ_CB"})
      if (gui::Window* w = control(name)) w->enable(false);
  setEditText(control("K_CD_QRZID_VAR"), def.DEF_CD_QRZ_ID);
  // The mask is set before the text goes in, so the password does not stand in clear even briefly.
  if (auto* password = dynamic_cast<gui::Edit*>(control("K_CD_QRZPW_VAR")))
    password->setPasswordChar(U'*');
  setEditText(control("K_CD_QRZPW_VAR"), def.DEF_CD_QRZ_PW);
  fillOrder(def.DEF_CD_SORDER);
}

void K_CALLBOOK::fillOrder(const std::string& stored) {
  gui::ListView* list = order();
  if (!list) return;
  list->addColumn(kColumn, "Callbook", 16);
  // Sources must be 1 to 3, as they index kSourceTexts. The row's text is for the eye; its value
  // holds the source number, which is what orderValue reads.
  for (int source : searchOrderSources(stored)) {
    const int row = list->insertRow();
    list->setText(row, kColumn, kSourceTexts[source - 1]);
    list->setValue(row, kColumn, xbase::Value(double(source)));
  }
  list->selectRow(0);
  list->setFocus();
}

void K_CALLBOOK::enableCallbooks(bool on) {
  for (const char* name : kCallbookControls)
    if (gui::Window* w = control(name)) w->enable(on);
}

void K_CALLBOOK::buttonClick(gui::Window& button) {
  K_CALLBOOK_VO::buttonClick(button);
  // A ticked box gives enableCallbooks(false), a cleared one enableCallbooks(true). alive() is
  // asked first because the base handler has already run.
  if (alive() && button.nameSymbol() == Symbol("K_CD_NONE_CB"))
    enableCallbooks(!isChecked(&button));
}

void K_CALLBOOK::editFocusChange(gui::Window& edit, bool gained) {
  K_CALLBOOK_VO::editFocusChange(edit, gained);
  if (gained || !alive()) return;
  const Symbol name = edit.nameSymbol();
  if (name != Symbol("K_CD_PATH_VAR") && name != Symbol("K_CD1_PATH_VAR")) return;
  const std::string text = xbase::ALLTRIM(editText(&edit));
  if (text.size() > 1) setEditText(&edit, storedFolder(text));
}

void K_CALLBOOK::K_CD_PATH_PB() {
  browseFolderInto(*this, control("K_CD_PATH_VAR"), 1975);
}

void K_CALLBOOK::K_CD1_PATH_PB() {
  browseFolderInto(*this, control("K_CD1_PATH_VAR"), 1975);
}

void K_CALLBOOK::move(int step) {
  gui::ListView* list = order();
  if (!list) return;
  const int row = list->selectedRow();
  const int target = row + step;
  if (row < 0 || target < 0 || target >= list->rowCount()) {
    gui::messageBeep(gui::MB_ICONASTERISK);
  } else {
    const std::string text = list->text(row, kColumn);
    const xbase::Value value = list->value(row, kColumn);
    // The row is taken out before it is put back, so `target` counts in the shortened list: in A,
    // B, C, moving row 1 to 2 leaves A, C and inserts B at the end. Text and value are copied
    // beforehand, because they go with the deleted row.
    list->deleteRow(row);
    const int moved = list->insertRow(target);
    list->setText(moved, kColumn, text);
    list->setValue(moved, kColumn, value);
    list->selectRow(moved);
    list->ensureVisible(moved);
  }
  list->setFocus();
}

void K_CALLBOOK::PBUP() {
  move(-1);
}

void K_CALLBOOK::PBDOWN() {
  move(1);
}

std::string K_CALLBOOK::orderValue(const V& record) const {
  // Places without a row or a numeric value stay 0. Rows showing QRZ, Amateur Radio Callbook,
  // Buckmaster Hamcall give {3, 1, 2}. The flags come from `record`, not from the boxes, so it
  // must already hold the switches.
  std::array<int, kCallbookSources> sources{};
  gui::ListView* list = order();
  for (int row = 0; list && row < list->rowCount() && row < kCallbookSources; ++row) {
    const xbase::Value v = list->value(row, kColumn);
    sources[row] = v.isNumber() ? int(v.asNumber()) : 0;
  }
  const std::array<bool, kCallbookSources> inUse{
      record.DEF_CD_RACB_INST, record.DEF_CD_HAMCALL_INST, record.DEF_CD_QRZ_INST};
  return searchOrderValue(sources, inUse);
}

void K_CALLBOOK::store(V& record) const {
  // This comes first, because the test below and orderValue at the end read the switches from the
  // record.
  storeSwitches(*this, kBoxes, record);
  // With none of the three callbooks ticked the record says none is used, whatever K_CD_NONE_CB
  // shows. K_CD_QRZXML_CB alone does not count as one.
  if (!record.DEF_CD_RACB_INST && !record.DEF_CD_HAMCALL_INST && !record.DEF_CD_QRZ_INST)
    record.DEF_CD_NOT_USED = true;
  record.DEF_CD_QRZ_ID = editText(control("K_CD_QRZID_VAR"));
  record.DEF_CD_QRZ_PW = editText(control("K_CD_QRZPW_VAR"));
  record.DEF_CD_FLD_AUTO = isChecked(control("K_CD_UN_AUTO_PB"));
  record.DEF_CD_FLD_SEL = isChecked(control("K_CD_FLD_SEL_PB"));
  record.DEF_QRZ_PROXY = editText(control("K_CD_PROXY_VAR"));
  record.DEF_QRZ_PROXYPORT = leadingNumber(editText(control("K_CD_PORT_VAR")));
  if (record.DEF_QRZ_URL.empty()) record.DEF_QRZ_URL = kDefaultCallbookServer;
  record.DEF_CD_SORDER = orderValue(record);
}

void K_CALLBOOK::K_CD_QSL_SAVE() {
  // Put into stored form here too, so the result does not depend on the edit having lost the focus
  // before the save.
  const std::string racb = storedFolder(editText(control("K_CD_PATH_VAR")));
  const std::string hamcall = storedFolder(editText(control("K_CD1_PATH_VAR")));
  // Before anything is written: the folders go into the configuration file.
  if (refuseUnstorableText(this, std::vector<std::string>{racb, hamcall})) return;
  // The folder about to be stored is the one to check.
  if (isChecked(control("K_CD_RACB_CB"))) radio::CHECK_CALLBOOKCD(racb);
  // The controls are read again below, which needs a living dialog.
  if (!alive()) return;
  // The secrets file first, so that a refusal names that file.
  const std::string secrets = settings::secretsPath();
  if (std::error_code failed = settings::SecretStore(secrets).put(
          settings::kCallbookPasswordSecret, editText(control("K_CD_QRZPW_VAR")))) {
    reportWriteFailure(this, secrets, failed);
    return;
  }
  // Taken before saveSettings, so that the writer's failure branch can restore them.
  const std::string oldRacb = globalText("GCCD_PATH");
  const std::string oldHamcall = globalText("GCCD1_PATH");
  const bool saved = saveSettings(
      this, [this](V& record) { store(record); },
      [&](const V& record) {
        std::error_code failed = settings::PUTINICB(racb, hamcall, record);
        if (failed) {
          // The folders stay those in force until a save succeeds.
          framework::SETGLOBAL(Symbol("GCCD_PATH"), xbase::Value(oldRacb));
          framework::SETGLOBAL(Symbol("GCCD1_PATH"), xbase::Value(oldHamcall));
        }
        return failed;
      });
  if (saved && alive()) endDialog(gui::IDOK);
}

}  // namespace config
