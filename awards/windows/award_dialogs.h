// The dialogs of the award result windows: the DXCC top lists (WINDXCCTOPLIST5, WINDXCCTOPLIST9)
// and the WAE award dialogs (WAEAW, WAECLASSICAW). Each is modal, filled by its owner and
// closed by its one button.
#pragma once

#include <string>
#include <vector>

#include "awards/layouts/dialog_layouts.h"
#include "awards/windows/result_counts.h"

namespace awards {

class WINDXCCTOPLIST : public AwardDialogLayout {
 public:
  // `bands` 5 or 9.
  WINDXCCTOPLIST(gui::Window* owner, int bands);
  xbase::Symbol className() const override;
  // TLBAND<band>, TLBANDTOTAL: the caption of the count of that band or of the total.
  void setCount(const std::string& control, const std::string& text);
  void OK() { endDialog(0); }

 private:
  int bands_;
};

class WAEAWARD : public AwardDialogLayout {
 public:
  WAEAWARD(gui::Window* owner, bool classic);
  xbase::Symbol className() const override;
  bool classic() const { return classic_; }

  void PUTWAEVARS(const xbase::Array& points);
  void PUTMODE(const std::string& mode) { mode_ = mode; }
  // Reads the WAE result table (program folder + GCWAEFNAME) and shows its figures.
  void CREATEWAEAW();
  // Shows `figures` in the dialog's texts (no table read).
  void showFigures(const WaeFigures& figures);
  void WAEOKPB() { endDialog(0); }

 private:
  bool classic_;
  std::vector<int> points_;  // confirmed entities per band, twelve bands
  std::string mode_;
};

// The alternate QSO choice: offers the candidate lines and writes the 1-based number of the line
// accepted (button or double click) into its owner's ARRSELITEM; closed otherwise, it writes
// nothing.
class ALTERNATECALL : public AwardDialogLayout {
 public:
  explicit ALTERNATECALL(gui::Window* owner);
  xbase::Symbol className() const override;

  void PUTVIEWARRAY(const xbase::Array& lines);
  void SETALTCALLTEXT(const std::string& text);
  void ALTCALLOKPB();
  void listBoxSelect(gui::Window& list) override;
  void listBoxClick(gui::Window& list) override;
  const xbase::Array& lines() const { return lines_; }

 private:
  xbase::Array lines_;
};

// The print selection: "all" preselected; "&Start" writes the choice (1 to 6) into its owner's
// SETSELQSO and ends the dialog; closed otherwise, it writes nothing.
class SELQSOTOPRINT : public AwardDialogLayout {
 public:
  explicit SELQSOTOPRINT(gui::Window* owner);
  xbase::Symbol className() const override;

  // Offers the sixth choice, missing without deleted entities (the DXCC windows).
  void SETDXCCMODE();
  void SELQSOSTARTPB();
};

void registerAwardDialogClasses();

}  // namespace awards
