// QSLSTATISTIK_VO: the layout of the QSL statistics dialog: the log's date span, the range
// fields, the counts with their direct shares and percentages, and the Start button. Modal.
// Reactions belong to QSLSTATISTIK. GUI thread only.
#pragma once

#include "platform/gui/data_dialog.h"

namespace qsl {

class QSLSTATISTIK_VO : public gui::DataDialog {
 public:
  explicit QSLSTATISTIK_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  // The control of that name; null when there is none.
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

void registerQslStatistikLayout();

}  // namespace qsl
