// TABCONTESTUHF_VO: the layout of the VHF/UHF page of the contest evaluation window: the band
// list, the operator-mode group, the evaluation group shown large, the contest locator and Start.
// Behaviour belongs to TABCONTESTUHF. GUI thread only.
#pragma once

#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace gui {
class ListBox;
class PushButton;
class RadioButton;
class RadioButtonGroup;
class SingleLineEdit;
}  // namespace gui

namespace contest {

const gui::LayoutSpec& tabContestUhfLayout();

class TABCONTESTUHF_VO : public framework::TABWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list; a `server` is bound.
  TABCONTESTUHF_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                   xbase::Value extra = {});
  xbase::Symbol className() const override;

  gui::SingleLineEdit* UHFCONTESTLOCATORSLE = nullptr;
  gui::Window* UHFGROUPTXT = nullptr;
  gui::ListBox* UHFCONTESTBANDLB = nullptr;
  gui::RadioButton* UHFSINGLEOPRB = nullptr;
  gui::RadioButton* UHFMULTIOPRB = nullptr;
  gui::RadioButtonGroup* UHFOPMODERBG = nullptr;
  gui::RadioButtonGroup* UHFOPMODERBG1 = nullptr;
  gui::PushButton* UHFCONTESTSTARTPB = nullptr;
};

}  // namespace contest
