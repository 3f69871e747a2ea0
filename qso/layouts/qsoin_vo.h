// QSOIN_VO: the layout of the QSO data page, the first tab page of the QSO entry window: one
// grid, BBRWQSOIN, that fills the page and is never edited in place. Columns and data come from
// TABQSOIN. GUI thread only.
#pragma once

#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace grid {
class Grid;
}

namespace qso {

const gui::LayoutSpec& qsoInLayout();

class QSOIN_VO : public framework::TABWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list; the page keeps neither.
  // `server`, when given, is used by the page and must outlive it.
  QSOIN_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
           xbase::Value extra = {});
  xbase::Symbol className() const override;

  grid::Grid* BBRWQSOIN = nullptr;  // null once destroyed with the page
};

// Registers QSOIN_VO and its layout; called by registerQsoLayoutClasses().
void defineQsoInLayout();

}  // namespace qso
