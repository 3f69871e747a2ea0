// LOGPRINTDATE: asks for the date range and the mode (print or preview) of the logbook print.
// The caller hands in its values array with PUTWERTE, shows the dialog modally and reads the
// array afterwards; only Start writes into it:
//   1 TRUE for print, FALSE for preview; 2 TRUE (Start was pressed);
//   3, 4 the texts of the start and end date fields as shown.
// A date field that is left with no valid date says so and takes the focus back.
#pragma once

#include "log/logprintdate_vo.h"
#include "platform/xbase/value.h"

namespace logbook {

class LOGPRINTDATE : public LOGPRINTDATE_VO {
 public:
  // Preview chosen; the fields and the blue labels show the log's first and last QSO date.
  explicit LOGPRINTDATE(gui::Window* owner, table::DbServer* server = nullptr);
  xbase::Symbol className() const override;

  // Keeps `values` (shared, as arrays are), which must have four elements.
  void PUTWERTE(xbase::Array values) { values_ = std::move(values); }
  // Fills the array and ends the dialog.
  void LD_START_PB();

  void editFocusChange(gui::Window& edit, bool gained) override;

 private:
  std::string fieldText(const char* name) const;
  // A date field's text that names no date is told and takes the focus back; false then.
  bool checkDate(gui::Window& edit);

  xbase::Array values_{false, false, std::string(10, ' '), std::string(10, ' ')};
};

}  // namespace logbook
