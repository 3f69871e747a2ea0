// DXCCSUM_VO and DOKSUM_VO: the layouts of the DXCC and DOK summaries: count labels per mode
// (group), the band grid, the filter, print and start buttons; the DOK summary adds the six
// mode fields, the country list, the home QTH and the special-DOK choice. Modal data
// dialogs; their reactions belong to DXCCSUM and DOKSUM.
#pragma once

#include <string_view>

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace grid {
class Grid;
}

namespace awards::summaries {

const gui::LayoutSpec& dxccSummaryLayout();
const gui::LayoutSpec& dokSummaryLayout();

// The counter labels of the DXCC summary: rows Mixed, Phone, CW, RTTY, SAT; columns active
// confirmed, active worked, deleted confirmed, deleted worked.
std::string_view dxccCounterName(int row, int column);

class SummaryDialog : public gui::DataDialog {
 public:
  SummaryDialog(gui::Window* owner, const gui::LayoutSpec& spec, std::string_view gridName);
  // The control of that name; null when there is none.
  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
  grid::Grid* browser() const { return grid_; }

 private:
  grid::Grid* grid_ = nullptr;
};

class DXCCSUM_VO : public SummaryDialog {
 public:
  explicit DXCCSUM_VO(gui::Window* owner);
  xbase::Symbol className() const override;
};

class DOKSUM_VO : public SummaryDialog {
 public:
  explicit DOKSUM_VO(gui::Window* owner);
  xbase::Symbol className() const override;
};

void registerSummaryLayouts();

}  // namespace awards::summaries
