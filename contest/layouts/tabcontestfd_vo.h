// TABCONTESTFD_VO: the layout of the field-day page of the contest evaluation window: the band
// group (all bands or one of 160 to 10 m), the function group (the five lists) and Start.
// Behaviour belongs to TABCONTESTFD. GUI thread only.
#pragma once

#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace gui {
class PushButton;
class RadioButton;
class RadioButtonGroup;
}  // namespace gui

namespace contest {

const gui::LayoutSpec& tabContestFdLayout();

class TABCONTESTFD_VO : public framework::TABWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list; a `server` is bound.
  TABCONTESTFD_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                  xbase::Value extra = {});
  xbase::Symbol className() const override;

  // The radio button of `name` on this page; null when none.
  gui::RadioButton* radioButton(const char* name) const;

  gui::RadioButtonGroup* FDBANDRBG = nullptr;
  gui::RadioButtonGroup* FDFUNCTIONRBG = nullptr;
  gui::PushButton* FDCONTESTSTARTPB = nullptr;
};

}  // namespace contest
