// PACKETDDE_VO: the layout of the DX spot monitor: the monitor list over the whole window and
// three buttons below it. Enlarging the window grows only the list. Behaviour belongs to
// PACKETDDE. GUI thread only.
#pragma once

#include <string_view>

#include "framework/windows/dtawindow.h"
#include "platform/gui/layout.h"
#include "platform/gui/listview.h"

namespace cluster {

const gui::LayoutSpec& packetDdeLayout();

class PACKETDDE_VO : public framework::DTAWINDOW {
 public:
  explicit PACKETDDE_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
  // The monitor; null once destroyed with the window.
  gui::ListView* DXDELV = nullptr;
};

}  // namespace cluster
