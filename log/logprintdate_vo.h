// LOGPRINTDATE_VO: the layout of the logbook print's date-range dialog: the two date fields
// with the log's first and last date in blue above them, the print/preview choice and the
// start button. Modal; no table server unless one is given.
#pragma once

#include "platform/gui/data_dialog.h"

namespace logbook {

class LOGPRINTDATE_VO : public gui::DataDialog {
 public:
  explicit LOGPRINTDATE_VO(gui::Window* owner, table::DbServer* server = nullptr);
  xbase::Symbol className() const override;

  // The control of that name; null once the dialog has ended.
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

}  // namespace logbook
