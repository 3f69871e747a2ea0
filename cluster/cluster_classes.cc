/*
 * Gathers the registration of the cluster windows in one place, so that a start-up routine needs
 * one call instead of one per window family.
 */
#include "cluster/cluster_classes.h"

#include "cluster/dxcc_matrix.h"
#include "cluster/layouts/dxcc_matrix_layouts.h"
#include "cluster/layouts/packetdde_vo.h"
#include "cluster/layouts/spot_list_layouts.h"
#include "cluster/layouts/terminal_layouts.h"
#include "cluster/packet_terminal.h"
#include "cluster/packetdde.h"
#include "cluster/serialmle.h"
#include "cluster/spot_colour_dialog.h"
#include "cluster/spot_list.h"
#include "cluster/terminal_dialogs.h"
#include "cluster/worked_calls.h"

namespace cluster {

void registerClusterLayouts() {
  registerSerialMleClass();
  // The loop takes the address of what each function returns, so a new layout function must return
  // a reference, not a temporary.
  for (const gui::LayoutSpec* layout :
       {&packetLayout(), &packetDdeLayout(), &dxMsgLayout(), &packetTextLayout(),
        &pktNewDxccLayout(), &pktNewCallLayout(), &pktWorkedCallUpdateLayout(),
        &setDxSpotColorLayout(), &dxccMatrixLayout(), &dxccMatrixModeLayout()})
    gui::registerLayout(*layout);
}

void registerClusterClasses() {
  // Comes first, so the layout names are known before any window class is registered.
  registerClusterLayouts();
  registerPacketDdeClasses();
  registerPacketTerminalClasses();
  registerTerminalDialogClasses();
  registerSpotListClasses();
  registerSpotColourClasses();
  registerDxccMatrixClasses();
  registerWorkedCallClasses();
}

}  // namespace cluster
