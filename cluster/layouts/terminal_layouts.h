// The layouts of the packet terminal and its two dialogs, as tables of controls: PACKET_VO (the
// terminal: receive pane, keyboard line, spot pane and six buttons; enlarging it grows the receive
// pane), DXMSG_VO (the DX message dialog) and PACKETTEXT_VO (the text strings dialog). Nothing in
// the two dialogs follows their size. Behaviour belongs to the windows built on them.
#pragma once

#include "platform/gui/layout.h"

namespace cluster {

const gui::LayoutSpec& packetLayout();      // "Packet_vo"
const gui::LayoutSpec& dxMsgLayout();       // "DxMsg_vo"
const gui::LayoutSpec& packetTextLayout();  // "PacketText_vo"

}  // namespace cluster
