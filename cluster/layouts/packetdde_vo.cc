#include "cluster/layouts/packetdde_vo.h"

#include "cluster/layouts/layout_rows.h"
#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/owner_alignment.h"

namespace cluster {
namespace {

using namespace gui::control_rows;
using namespace layout_rows;

constexpr gui::ControlSpec kControls[] = {
    button("PR_NEWDXCC_PB", 100, {0, 92, 60, 12}, "D&X Spots", "Show DX Spots window",
           gui::kFollowOwnerBottom, kMsSansSerifBold, gui::BS_DEFPUSHBUTTON),
    listView("DXDELV", 101, {0, 0, 432, 92},
             {.style = gui::LVS_REPORT | gui::LVS_SINGLESEL | gui::LVS_SHOWSELALWAYS |
                       gui::LVS_EDITLABELS | gui::WS_BORDER,
              .font = kCourier10,
              .ownerAlignment = gui::kFollowOwnerSize}),
    toQsoButton(102, {66, 92, 87, 11}, kMsSansSerifBold),
    toRigButton(103, {160, 92, 86, 11}, kMsSansSerifBold),
};

constexpr gui::LayoutSpec kLayout{.name = "PacketDDE_vo",
                                  .dlu = {432, 103},
                                  .caption = "Packet Radio Monitor",
                                  .font = kSansSerif,
                                  .controls = kControls};

}  // namespace

const gui::LayoutSpec& packetDdeLayout() {
  return kLayout;
}

PACKETDDE_VO::PACKETDDE_VO(gui::Window* owner) : framework::DTAWINDOW(owner, &kLayout) {
  DXDELV = dynamic_cast<gui::ListView*>(layout().control(101));
  setCaption("Packet Radio Monitor");
  setIcon(framework::INTERNETICON());
}

xbase::Symbol PACKETDDE_VO::className() const {
  static const xbase::Symbol name("PACKETDDE_VO");
  return name;
}

}  // namespace cluster
