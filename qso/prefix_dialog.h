// DLGPREFIX: the modal choice of the callsign part that names the station's country. The owner
// assigns AUSWAHL the parts to offer, shows the dialog and reads AUSWAHL back, the entry chosen,
// when RESULT is 1. OK stays grey until an entry is selected; a double click on an entry chooses
// it at once. The Cancel button shows only after SHOWCANCEL; Esc or closing ends with 2.
#pragma once

#include <string>

#include "framework/windows/dlgwindow.h"
#include "platform/gui/layout.h"
#include "platform/gui/listbox.h"

namespace qso {

class DLGPREFIX : public framework::DLGWINDOW {
 public:
  explicit DLGPREFIX(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout_.control(xbase::Symbol(name)); }
  gui::ListBox* list() const;

  // AUSWAHL assign: the entries, texts in the order offered; the selection is cleared.
  void setChoices(const xbase::Array& entries);
  // AUSWAHL access: the selected entry, "" when none; after the dialog ended, the entry it
  // ended with.
  std::string choice() const;
  void SHOWCANCEL();

  // "&OK": ends the dialog with 1 once an entry is selected.
  void PSHOK();
  void PSHCANCEL();

  void listBoxSelect(gui::Window& list) override;
  void listBoxClick(gui::Window& list) override;

 private:
  gui::Layout layout_;
  std::string chosen_;  // the entry OK took, kept once the controls are gone
};

// Registers DLGPREFIX by name (owner argument) with AUSWAHL, SHOWCANCEL, PSHOK and PSHCANCEL.
void registerPrefixDialogClass();

}  // namespace qso
