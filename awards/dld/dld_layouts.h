// The layout of the DLD start window (DLDDIPLOMPRO_VO): band, mode and entity lists, home QTH,
// new or saved run, special DOKs, date range and "&Start". It builds the controls only.
#pragma once

#include <string_view>

#include "framework/windows/dtawindow.h"
#include "platform/gui/layout.h"

namespace awards {

const gui::LayoutSpec& dldStartLayout();

class DLDDIPLOMPRO_VO : public framework::DTAWINDOW {
 public:
  explicit DLDDIPLOMPRO_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
};

}  // namespace awards
