// QSLSTATISTIK: the QSL statistics dialog. It shows the log's date span, offers it as the
// range, and Start counts the QSOs of the range and the state of their paper cards. The log is
// read in a work area of its own, open only during a run, so a QSL window's server keeps its
// record, order and filter. GUI thread only.
#pragma once

#include "qsl/layouts/qslstatistik_vo.h"

namespace qsl {

class QSLSTATISTIK : public QSLSTATISTIK_VO {
 public:
  explicit QSLSTATISTIK(gui::Window* owner);
  xbase::Symbol className() const override;

  void QSLSTATISTIKSTARTPB();
};

void defineQslStatistik();

}  // namespace qsl
