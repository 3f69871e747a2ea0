// QSLMATRIXMODE_VO: the layout of the small dialog in which the ten modes of the QSL matrix rows
// are typed: ten captions, ten upper-case fields of eight characters and the Save button.
// QSLMATRIXMODE reads and writes the list. GUI thread only.
#pragma once

#include <array>

#include "framework/controls/slebackground.h"
#include "platform/gui/buttons.h"
#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace qso {

const gui::LayoutSpec& qslMatrixModeLayout();

class QSLMATRIXMODE_VO : public gui::DataDialog {
 public:
  // `id` and `extra` are accepted for the callers' argument list; the dialog keeps neither.
  // `server`, when given, is used by the dialog and must outlive it.
  QSLMATRIXMODE_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                   xbase::Value extra = {});
  xbase::Symbol className() const override;

  // SLEMODE1 .. SLEMODE10 at index 0 .. 9; null once destroyed early.
  std::array<framework::SLEBACKGROUND*, 10> SLEMODE{};
  gui::PushButton* oDCOKPB = nullptr;
};

// Registers QSLMATRIXMODE_VO and its layout; called by registerQsoLayoutClasses().
void defineQslMatrixModeLayout();

}  // namespace qso
