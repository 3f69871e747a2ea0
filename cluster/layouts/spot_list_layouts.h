// The layouts of the spot list windows and their companions, as tables of controls:
// PKTNEWDXCC_VO (the spot list), PKTNEWCALL_VO (the spots of one callsign), PKTWORKEDCALLUPDATE_VO
// (the worked-callsign grid) and SETDXSPOTCOLOR_VO (the spot colour dialog). Enlarging a spot list
// grows only its list; nothing in the colour dialog follows its size. Behaviour belongs to the
// windows built on them.
#pragma once

#include "platform/gui/layout.h"

namespace cluster {

const gui::LayoutSpec& pktNewDxccLayout();           // "PktNewDXCC_vo"
const gui::LayoutSpec& pktNewCallLayout();           // "PktNewCall_vo"
const gui::LayoutSpec& pktWorkedCallUpdateLayout();  // "PktWorkedCallUpdate_vo"
const gui::LayoutSpec& setDxSpotColorLayout();       // "SetDxSpotColor_vo"

}  // namespace cluster
