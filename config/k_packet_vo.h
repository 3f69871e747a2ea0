// K_PACKET_VO: the layout of the packet-radio and DX-cluster settings: the spot source, the TNC's
// serial line, the DDE names of an outside packet program, the band, message and DXCC-status
// filters, the terminal's limits and files, the new-DXCC sound, the options, the telnet cluster
// of source 4, and the buttons to the spot web page, the DXCC filter and Save. Enter and the
// arrow keys move the focus. The lists are filled by K_PACKET.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_PACKET_VO : public gui::DataDialog {
 public:
  explicit K_PACKET_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& packetSettingsLayout();

}  // namespace config
