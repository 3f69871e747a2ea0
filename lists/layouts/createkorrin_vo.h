// CREATEKORRIN_VO: the layout of the Korrin QSL-manager list import: the source file's path with
// its browse button, and Start.
#pragma once

#include <span>
#include <string_view>

#include "platform/gui/data_dialog.h"

namespace lists {

std::span<const gui::ControlSpec> korrinImportControls();

class CREATEKORRIN_VO : public gui::DataDialog {
 public:
  explicit CREATEKORRIN_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
};

}  // namespace lists
