// TABCONTESTDIG_VO: the layout of the DIG QSO party page of the contest evaluation window: the
// six sections, the contest locator, the own DIG number, the certificate box and Start. Behaviour
// belongs to TABCONTESTDIG. GUI thread only.
#pragma once

#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace gui {
class CheckBox;
class PushButton;
class RadioButtonGroup;
class SingleLineEdit;
}  // namespace gui

namespace contest {

const gui::LayoutSpec& tabContestDigLayout();

class TABCONTESTDIG_VO : public framework::TABWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list; a `server` is bound. Enter
  // moves the focus as Tab does.
  TABCONTESTDIG_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                   xbase::Value extra = {});
  xbase::Symbol className() const override;

  gui::SingleLineEdit* DIGCONTESTLOCATORSLE = nullptr;
  gui::SingleLineEdit* DIGCONTESTDIGSLE = nullptr;
  gui::CheckBox* DIGCERTIFICATECB = nullptr;
  gui::PushButton* DIGCONTESTSTARTPB = nullptr;
  gui::RadioButtonGroup* DIGCONTESTRBG = nullptr;
};

}  // namespace contest
