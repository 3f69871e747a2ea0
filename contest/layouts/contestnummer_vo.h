// CONTESTNUMMER_VO: the layout of the contest-number window: the number area (the custom control
// CCCONTESTTEXT, growing with the window), the mode group with CW and SSB, and Refresh (disabled
// when built). The buttons follow the bottom edge; the group box keeps its place. Behaviour
// belongs to CONTESTNUMMER. GUI thread only.
#pragma once

#include "framework/windows/dtawindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace gui {
class PushButton;
class RadioButton;
class RadioButtonGroup;
}  // namespace gui

namespace contest {

class CCCONTESTTEXT;

const gui::LayoutSpec& contestNummerLayout();

class CONTESTNUMMER_VO : public framework::DTAWINDOW {
 public:
  CONTESTNUMMER_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                   xbase::Value extra = {});
  xbase::Symbol className() const override;

  CCCONTESTTEXT* NUMBERTEXT = nullptr;  // the control CCCONTESTTEXT
  gui::RadioButton* CWRB = nullptr;
  gui::RadioButton* SSBRB = nullptr;
  gui::PushButton* refreshButton = nullptr;  // REFRESHPB
  gui::RadioButtonGroup* MODERBG = nullptr;
};

}  // namespace contest
