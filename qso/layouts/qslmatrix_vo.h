// QSLMATRIX_VO: the layout of the QSL matrix window: the grid BRWQSLMATRIX, which takes every
// change of the window's size, and under it one row of nine kind buttons that keep their distance
// to the bottom edge. QSLMATRIX gives them their behaviour. GUI thread only.
#pragma once

#include "framework/controls/hoverbutton.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace grid {
class Grid;
}

namespace qso {

const gui::LayoutSpec& qslMatrixLayout();

class QSLMATRIX_VO : public framework::DTAWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list; the window keeps neither.
  // `server`, when given, is used by the window and must outlive it.
  QSLMATRIX_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
               xbase::Value extra = {});
  xbase::Symbol className() const override;

  // The controls; null once destroyed early. A button's own name is taken by the behaviour
  // class's action of that name, so its member carries the control prefix.
  grid::Grid* BRWQSLMATRIX = nullptr;
  framework::HOVERBUTTON* oDCDXCCPB = nullptr;
  framework::HOVERBUTTON* oDCWAEPB = nullptr;
  framework::HOVERBUTTON* oDCWAZPB = nullptr;
  framework::HOVERBUTTON* oDCWPXPB = nullptr;
  framework::HOVERBUTTON* oDCCALLPB = nullptr;
  framework::HOVERBUTTON* oDCLOCPB = nullptr;
  framework::HOVERBUTTON* oDCSQUAREPB = nullptr;
  framework::HOVERBUTTON* oDCDOKPB = nullptr;
  framework::HOVERBUTTON* oDCIOTAPB = nullptr;
};

// Registers QSLMATRIX_VO and its layout; called by registerQsoLayoutClasses().
void defineQslMatrixLayout();

}  // namespace qso
