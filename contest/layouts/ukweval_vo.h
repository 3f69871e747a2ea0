// UKWEVAL_VO: the layout of the VHF/UHF live score window: ten band rows (2 m to 1 cm) with
// QSOs, largest and average distance, squares and the sum of points, and Refresh. The controls
// are made in ascending id, 100 to 169; every value field shows "0" when built. Behaviour
// belongs to UKWEVAL. GUI thread only.
#pragma once

#include <array>

#include "framework/windows/dtawindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace gui {
class FixedText;
class PushButton;
}  // namespace gui

namespace contest {

const gui::LayoutSpec& ukwEvalLayout();

class UKWEVAL_VO : public framework::DTAWINDOW {
 public:
  UKWEVAL_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
             xbase::Value extra = {});
  xbase::Symbol className() const override;

  // One row per band in the order of kUkwBands: UKWQ<band>, UKWMD<band>, UKWAD<band>,
  // UKWS<band>, UKWSUM<band>.
  struct Row {
    gui::FixedText* qsos = nullptr;
    gui::FixedText* max = nullptr;
    gui::FixedText* average = nullptr;
    gui::FixedText* squares = nullptr;
    gui::FixedText* sum = nullptr;
  };
  std::array<Row, 10> rows{};
  gui::PushButton* refreshButton = nullptr;  // UKWREFRESH
};

}  // namespace contest
