// K_QSL_CRITERIA_VO: the layout of the QSL criteria: a box per QSO field whose new value calls
// for a card of its own (mode, DOK, IOTA, locator, US state and county, award fields 1 to 15)
// and Save. Modal; Enter moves to the next control.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_QSL_CRITERIA_VO : public gui::DataDialog {
 public:
  explicit K_QSL_CRITERIA_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& qslCriteriaLayout();

}  // namespace config
