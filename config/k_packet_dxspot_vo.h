// K_PACKET_DXSPOT_VO: the layout of the DX-spot DXCC filter: the bands, the continents, the
// switch to a choice of entities, the entity list in a fixed-pitch font with its sort switch,
// and Save. The lists are filled by K_PACKET_DXSPOT.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_PACKET_DXSPOT_VO : public gui::DataDialog {
 public:
  explicit K_PACKET_DXSPOT_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& dxSpotFilterLayout();

}  // namespace config
