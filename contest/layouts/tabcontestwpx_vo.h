// TABCONTESTWPX_VO: the layout of the WPX page of the contest evaluation window: the operator
// mode, the print format (log sheet or check list), the contest DXCC and continent, and Start.
// Behaviour belongs to TABCONTESTWPX. GUI thread only.
#pragma once

#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace gui {
class PushButton;
class RadioButton;
class RadioButtonGroup;
class SingleLineEdit;
}  // namespace gui

namespace contest {

const gui::LayoutSpec& tabContestWpxLayout();

class TABCONTESTWPX_VO : public framework::TABWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list; a `server` is bound. Enter
  // moves the focus as Tab does.
  TABCONTESTWPX_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                   xbase::Value extra = {});
  xbase::Symbol className() const override;

  gui::RadioButton* WPXSINGLEOPRB = nullptr;
  gui::RadioButton* WPXMULTIOPRB = nullptr;
  gui::RadioButton* WPXLOGSHEETRB = nullptr;
  gui::RadioButton* WPXCHECKLISTRB = nullptr;
  gui::SingleLineEdit* WPXCONTESTDXCCSLE = nullptr;
  gui::SingleLineEdit* WPXCONTESTCNSLE = nullptr;
  gui::PushButton* WPXCONTESTSTARTPB = nullptr;
  gui::RadioButtonGroup* WPXOPERATORRBG = nullptr;
  gui::RadioButtonGroup* WPXPRINTFORMATRBG = nullptr;
};

}  // namespace contest
