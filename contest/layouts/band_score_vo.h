// FDEVAL_VO and WPXEVAL_VO: the layouts of the field-day and WPX live score windows. Both are the
// same table of six band rows (160 to 10 m) with QSOs, points and multipliers (DXCCs or
// prefixes), the sum row, the claimed total and Refresh; they differ in names and captions.
// Every value field shows "0" when built. Behaviour belongs to FDEVAL and WPXEVAL. GUI thread
// only.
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

const gui::LayoutSpec& fdEvalLayout();
const gui::LayoutSpec& wpxEvalLayout();

// The controls both layouts have, by their place in the table.
class BAND_SCORE_VO : public framework::DTAWINDOW {
 public:
  // The band rows in the order 160, 80, 40, 20, 15, 10 m.
  std::array<gui::FixedText*, 6> qsoCells{}, pointCells{}, multiplierCells{};
  gui::FixedText* qsoSum = nullptr;
  gui::FixedText* pointSum = nullptr;
  gui::FixedText* multiplierSum = nullptr;
  gui::FixedText* total = nullptr;
  gui::PushButton* refreshButton = nullptr;

 protected:
  // The caption is the layout's; `hyperLabel` names the window.
  BAND_SCORE_VO(gui::Window* owner, const gui::LayoutSpec& layout, table::DbServer* server,
                std::string_view hyperLabel);
};

// Cells FDQ160 .. FDD10, FDQSUM, FDPSUM, FDDSUM, FDDTOTAL and the button FDREFRESH.
class FDEVAL_VO : public BAND_SCORE_VO {
 public:
  FDEVAL_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
            xbase::Value extra = {});
  xbase::Symbol className() const override;
};

// Cells WPXQ160 .. WPXW10, WPXQSUM, WPXPSUM, WPXWSUM, WPXWTOTAL and the button WPXREFRESH.
class WPXEVAL_VO : public BAND_SCORE_VO {
 public:
  WPXEVAL_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
             xbase::Value extra = {});
  xbase::Symbol className() const override;
};

}  // namespace contest
