// DLGPREFIX: the modal choice of the callsign part that names the station's country. The owner
// assigns AUSWAHL the parts to offer, shows the dialog and reads AUSWAHL back, the entry chosen,
// when RESULT is 1. One entry is always highlighted: the first, or of two entries the second
// when it is the shorter. Enter, OK and a double click end with 1. The dialog has no close box;
// Esc runs PSHCANCEL, shown or not: the owner's CANCELPB when it has one (a long pass stops),
// then the end with 1 and the highlighted entry. The Cancel button shows only after SHOWCANCEL.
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

  // AUSWAHL assign: an array of texts, or one text whose entries are separated by ",", in the
  // order offered; highlights as above.
  void setChoices(const xbase::Value& entries);
  // AUSWAHL access: the highlighted entry, "" when none; after the dialog ended, the entry it
  // ended with.
  std::string choice() const;
  void SHOWCANCEL();

  void PSHOK();
  void PSHCANCEL();

  void cancel() override;
  void listBoxClick(gui::Window& list) override;

 private:
  void end();

  gui::Layout layout_;
  std::string chosen_;  // the entry the dialog ended with, kept once the controls are gone
};

// The entry of `entries` a prefix choice highlights first (index).
int preselectedChoice(const std::vector<std::string>& entries);

// Registers DLGPREFIX by name (owner argument) with AUSWAHL, SHOWCANCEL, PSHOK and PSHCANCEL.
void registerPrefixDialogClass();

}  // namespace qso
