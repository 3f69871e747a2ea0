// Printing the QSO-notes table through a list form of the report kit: QSONOTIZPRINT asks for an
// optional callsign range and print or preview, a file dialog chooses the form (LST_FORM\qso*.rpt)
// and the report runs over the notes with a filter built from the range.
//
// The print choice is the array {print directly, started, start callsign, end callsign} that the
// command makes and the dialog fills in place. GUI thread only.
#pragma once

#include <string>

#include "platform/gui/data_dialog.h"
#include "platform/xbase/value.h"

namespace browse {

class QSONOTIZPRINT_VO : public gui::DataDialog {
 public:
  explicit QSONOTIZPRINT_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

class QSONOTIZPRINT : public QSONOTIZPRINT_VO {
 public:
  explicit QSONOTIZPRINT(gui::Window* owner);
  xbase::Symbol className() const override;

  // Keeps the caller's print choice, which QND_START_PB fills.
  void PUTWERTE(xbase::Array choice) { choice_ = std::move(choice); }
  void QND_START_PB();

 private:
  xbase::Array choice_;
};

// The print choice as the command starts it: preview, not started, two callsigns of 10 blanks.
xbase::Array newNotesPrintChoice();

// The report filter of a callsign range (each end without trailing blanks; empty for open). The
// callsigns enter as literals, so any character typed stays text.
std::string notesFilter(const std::string& start, const std::string& end);

// The shell command _QSONOTES_DRUCK with `shell` as owner of the dialogs and the report.
void QSONOTES_DRUCK(gui::Window* shell);

}  // namespace browse
