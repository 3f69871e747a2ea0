// DIGEVAL_VO and DIGEVALVHF_VO: the layouts of the DIG QSO party score windows, short wave (five
// band rows with QSOs, points and DXCCs, sums and totals) and VHF (2 m and 70 cm columns). Every
// value field shows "0" when built; the classes that fill them and answer DIGREFRESH derive from
// these. GUI thread only.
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

const gui::LayoutSpec& digEvalLayout();
const gui::LayoutSpec& digEvalVhfLayout();

class DIGEVAL_VO : public framework::DTAWINDOW {
 public:
  DIGEVAL_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
             xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Band rows 80, 40, 20, 15, 10 m: FDQ<band>, FDP<band>, FDD<band>.
  std::array<gui::FixedText*, 5> FDQ{}, FDP{}, FDD{};
  gui::FixedText* FDQSUM = nullptr;
  gui::FixedText* FDPSUM = nullptr;
  gui::FixedText* FDDSUM = nullptr;
  gui::FixedText* FDDTOTAL = nullptr;
  gui::FixedText* DIGTOTAL = nullptr;
  gui::PushButton* refreshButton = nullptr;  // DIGREFRESH, whose click runs DIGREFRESH
};

class DIGEVALVHF_VO : public framework::DTAWINDOW {
 public:
  DIGEVALVHF_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;

  gui::FixedText* SUMQ2 = nullptr;
  gui::FixedText* SUMQ70 = nullptr;
  gui::FixedText* MAXDIST2 = nullptr;
  gui::FixedText* MAXDIST70 = nullptr;
  gui::FixedText* AVGDIST2 = nullptr;
  gui::FixedText* AVGDIST70 = nullptr;
  gui::FixedText* SUMDIG2 = nullptr;
  gui::FixedText* SUMDIG70 = nullptr;
  gui::FixedText* SUMSQR2 = nullptr;
  gui::FixedText* SUMSQR70 = nullptr;
  gui::FixedText* SUMPKT2 = nullptr;
  gui::FixedText* SUMPKT70 = nullptr;
  gui::FixedText* TOTALSUM2 = nullptr;
  gui::FixedText* TOTALSUM70 = nullptr;
  gui::PushButton* refreshButton = nullptr;  // DIGREFRESH, whose click runs DIGREFRESH
};

}  // namespace contest
