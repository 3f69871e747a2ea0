/*
 * Lists the stored configurations and lets the operator switch to one, copy the active one or
 * delete another. A selection in the list is kept in chosen_, and OK and Delete work from that
 * member, not from the list. Copy opens the name dialog, whose save calls PUTCONFIGNAME on its
 * owner, and then fills the list again. A deletion empties chosen_ and greys the buttons, which
 * brings the dialog back to its opening state.
 */
#include "config/konfiguration.h"

#include <optional>
#include <string>
#include <vector>

#include "config/config_files.h"
#include "config/config_messages.h"
#include "config/config_switch.h"
#include "framework/award_titles.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/table/table_settings.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"
#include "shell/winshell.h"

namespace config {

namespace {

constexpr const char* kButtons[] = {"KONFIG_DEL_PB", "KONFIG_COPY_PB", "KONFIG_SEL_PB",
                                    "KONFIG_OK_PB"};

}  // namespace

// The layout creates Select and OK enabled, so all four buttons are greyed here, before anything
// is chosen.
KONFIGURATION::KONFIGURATION(gui::Window* owner) : KONFIGURATION_VO(owner) {
  enableButtons(false);
  showCaption(framework::activeConfiguration());
  FILLCONFIGLISTBOX();
}

xbase::Symbol KONFIGURATION::className() const {
  static const xbase::Symbol name("KONFIGURATION");
  return name;
}

void KONFIGURATION::enableButtons(bool on) {
  for (const char* name : kButtons)
    if (gui::Window* button = control(name)) button->enable(on);
}

void KONFIGURATION::showCaption(const std::string& name) {
  setCaption("Active Configuration: " + name);
}

void KONFIGURATION::FILLCONFIGLISTBOX() {
  names_ = configurationNames();
  auto* list = dynamic_cast<gui::ListBox*>(control("KONFIGLISTBOX"));
  if (!list) return;
  list->clear();
  for (const std::string& name : names_) list->addItem(name);
  // Marks the active configuration without counting as the operator's selection.
  const std::string active = framework::activeConfiguration();
  // The list box sorts its items, so an index into names_ need not be the item's position; the
  // search goes by the list's own texts.
  for (int i = 0; i < list->itemCount(); ++i)
    if (sameConfiguration(list->itemText(i), active)) {
      list->selectItem(i);
      break;
    }
  table::tableSettings().defaultFolder = os::programFolder();
}

void KONFIGURATION::listBoxSelect(gui::Window& list) {
  KONFIGURATION_VO::listBoxSelect(list);
  auto* box = dynamic_cast<gui::ListBox*>(&list);
  // Without a selected item the buttons and chosen_ stay as they were.
  if (!box || box->selectedIndex() < 0) return;
  enableButtons(true);
  chosen_ = box->itemText(box->selectedIndex());
}

void KONFIGURATION::listBoxClick(gui::Window& list) {
  KONFIGURATION_VO::listBoxClick(list);
  auto* box = dynamic_cast<gui::ListBox*>(&list);
  if (!box || list.nameSymbol() != xbase::Symbol("KONFIGLISTBOX") || box->caretIndex() < 0) return;
  // A double click on the item already marked selects it too, so the active configuration can
  // be chosen again to reload it.
  enableButtons(true);
  chosen_ = box->itemText(box->caretIndex());
  showCaption(chosen_);
}

// Changes the caption alone; the switch itself waits for KONFIG_OK_PB.
void KONFIGURATION::KONFIG_SEL_PB() {
  showCaption(chosen_);
}

void KONFIGURATION::KONFIG_OK_PB() {
  // The buttons are grey until a selection; a call by name before one has nothing to switch to.
  if (chosen_.empty()) return;
  auto* shell = dynamic_cast<shell::WINSHELL*>(owner());
  // An owner that is no WINSHELL, or a switch that fails, leaves the dialog open with chosen_
  // kept.
  if (!shell || !switchConfiguration(*shell, chosen_)) return;
  endDialog(gui::IDOK);
}

void KONFIGURATION::KONFIG_COPY_PB() {
  auto dialog = gui::create<K_NEWCFGNAME>(this);
  dialog->show(gui::SW_SHOWNORMAL);
  // The name dialog is modal, so a copy it made already exists here; after a cancel the list is
  // filled again all the same.
  FILLCONFIGLISTBOX();
}

void KONFIGURATION::PUTCONFIGNAME(const std::string& name) {
  if (std::error_code failed = copyConfiguration(framework::activeConfiguration(), name))
    reportWriteFailure(this, configurationFile(name, ".cfg"), failed);
}

void KONFIGURATION::KONFIG_DEL_PB() {
  if (chosen_.empty()) return;
  if (sameConfiguration(xbase::ALLTRIM(chosen_), framework::activeConfiguration())) {
    gui::messageBeep(gui::MB_ICONEXCLAMATION);
    gui::messageBox(this, lang::text(1953), lang::text(1952), gui::MB_OK | gui::MB_ICONWARNING);
    return;
  }
  // No is the default button, so a hasty Enter deletes nothing.
  const int answer =
      gui::messageBox(this, radio::ERR_MSG(3880, xbase::ALLTRIM(chosen_)), lang::text(1952),
                      gui::MB_YESNO | gui::MB_ICONQUESTION | gui::MB_DEFBUTTON2);
  if (answer != gui::IDYES) return;
  deleteConfiguration(xbase::ALLTRIM(chosen_));
  // Emptied so that a further Delete or OK returns early instead of working on a configuration
  // that has just been deleted.
  chosen_.clear();
  enableButtons(false);
  FILLCONFIGLISTBOX();
}

K_NEWCFGNAME::K_NEWCFGNAME(gui::Window* owner) : K_NEWCFGNAME_VO(owner) {}

xbase::Symbol K_NEWCFGNAME::className() const {
  static const xbase::Symbol name("K_NEWCFGNAME");
  return name;
}

// The dialog ends whether or not the name was usable; without a usable name nothing is copied.
// PUTCONFIGNAME runs first, while this dialog and its owner are both still there.
void K_NEWCFGNAME::SAVEPB() {
  auto* field = dynamic_cast<gui::Edit*>(control("CFGNAMESLE"));
  std::optional<std::string> name =
      field ? newConfigurationName(field->currentText()) : std::nullopt;
  // velmar.ini could not hold it as the active name: such a copy could never be chosen.
  if (name && refuseUnstorableText(this, std::vector<std::string>{*name})) name.reset();
  if (name)
    if (auto* selection = dynamic_cast<KONFIGURATION*>(owner())) selection->PUTCONFIGNAME(*name);
  endDialog(gui::IDOK);
}

}  // namespace config
