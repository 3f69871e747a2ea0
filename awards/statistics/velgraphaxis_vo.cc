/*
 * Describes the distance-class dialog as a constant table and builds the window from it. The
 * constructor hands the table to the base dialog, which creates the controls; after that the code
 * reaches them by name through the layout. The 17 input fields carry names that differ in their
 * final number alone, and the lookup by field number depends on this. The derived dialog fills and
 * reads the fields through that lookup and adds the reaction to OK.
 */
#include "awards/statistics/velgraphaxis_vo.h"

#include <memory>

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/layout_registry.h"

namespace awards::statistics {
namespace {

namespace rows = gui::control_rows;

// For the group box title, the "> Def. 17" text and the OK button. Controls without a font of
// their own, such as the input fields, are left to the layout's font.
constexpr gui::FontSpec kBold{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
// For the class numbers 1 to 18 beside the fields, two points larger than the other bold text.
constexpr gui::FontSpec kBig{.face = "MS Sans Serif", .points = 10, .weight = gui::FW_BOLD};

// In the order of the template, which is the tab order of the 17 fields.
constexpr gui::ControlSpec kControls[] = {
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT1", 100, {33, 18, 47, 12},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::groupBox("GROUPBOX1", 101, {6, 6, 154, 129}, 2171, "QRB Vorgaben", {.font = kBold}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT1", 102, {13, 18, 20, 12}, 0, "1",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT2", 103, {13, 30, 20, 13}, 0, "2",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT3", 104, {13, 43, 20, 12}, 0, "3",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT4", 105, {13, 55, 20, 12}, 0, "4",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT5", 106, {13, 67, 20, 13}, 0, "5",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT6", 107, {13, 80, 20, 12}, 0, "6",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT7", 108, {13, 92, 20, 12}, 0, "7",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT8", 109, {13, 104, 20, 12}, 0, "8",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT9", 110, {13, 116, 20, 13}, 0, "9",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT10", 111, {86, 18, 20, 12}, 0, "10",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT11", 112, {86, 30, 20, 13}, 0, "11",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT12", 113, {86, 43, 20, 12}, 0, "12",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT13", 114, {86, 55, 20, 12}, 0, "13",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT14", 115, {86, 67, 20, 13}, 0, "14",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT15", 116, {86, 80, 20, 12}, 0, "15",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT16", 117, {86, 92, 20, 12}, 0, "16",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT17", 118, {86, 104, 20, 12}, 0, "17",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT19", 119, {106, 118, 47, 12}, 0, "> Def. 17",
                  {.style = gui::SS_CENTER, .font = kBold}),
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT2", 120, {33, 30, 47, 13},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT3", 121, {33, 43, 47, 12},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT4", 122, {33, 55, 47, 12},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT5", 123, {33, 67, 47, 13},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT6", 124, {33, 80, 47, 12},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT7", 125, {33, 92, 47, 12},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT8", 126, {33, 104, 47, 12},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT9", 127, {33, 116, 47, 13},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT10", 128, {106, 18, 47, 12},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT11", 129, {106, 30, 47, 13},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT12", 130, {106, 43, 47, 12},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT13", 131, {106, 55, 47, 12},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT14", 132, {106, 67, 47, 13},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT15", 133, {106, 80, 47, 12},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT16", 134, {106, 92, 47, 12},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::edit("SLEBACKGROUND", "SINGLELINEEDIT17", 135, {106, 104, 47, 12},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99999"}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT18", 136, {86, 116, 20, 13}, 0, "18",
                  {.style = gui::SS_RIGHT, .font = kBig}),
    rows::pushButton("PBOK", 137, {106, 141, 54, 12}, 0, "&OK", {.font = kBold}),
};

// Base dialog and layout list both receive the address of this object, so it has to live as long
// as the program; at namespace scope it does. Positions and size are in dialog units: the OK
// button ends at 106 + 54 = 160 of 165 across and 141 + 12 = 153 of 159 down, so a control added
// below it needs a larger height here.
constexpr gui::LayoutSpec kLayout{.name = "VelGraphAxis_vo",
                                  .dlu = {165, 159},
                                  .caption = "X-Axis Defaults",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

// A namespace-scope object, so its constructor receives the layout's address during static
// initialisation, before a dialog of this class is opened. Nothing refers to it by name, and it
// still has to stay.
const gui::ListedLayouts kListedVelgraphaxisVo{&kLayout};

}  // namespace

// The base is constructed first with the control table, so layout() can be used in the body. The
// server may be null, which is also the default.
VELGRAPHAXIS_VO::VELGRAPHAXIS_VO(gui::Window* owner, table::DbServer* server)
    : gui::DataDialog(owner, &kLayout, server, false) {
  setCaption(layout().caption());
  // Takes the caption set on the line before, so these two steps must keep their order. The symbol
  // is written out as this class's name and stays the same for a VELGRAPHAXIS.
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("VELGRAPHAXIS_VO"), caption()));
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnterAndArrows);
}

// The derived dialog overrides this. While this constructor runs, a call still lands here, as
// virtual calls in C++ do not reach a derived class that is not yet constructed.
xbase::Symbol VELGRAPHAXIS_VO::className() const {
  // Built on the first call and kept, so later calls return the same symbol without making it
  // again.
  static const xbase::Symbol name("VELGRAPHAXIS_VO");
  return name;
}

// Builds the control's name from the number: 3 gives SINGLELINEEDIT3. For 0 or 18 no such control
// exists, and the cast of a null pointer gives null again. Callers rely on that, since they may
// ask for more fields than there are. Renaming a field in the table would make it vanish here
// without a compile error.
gui::Edit* VELGRAPHAXIS_VO::field(int k) const {
  return dynamic_cast<gui::Edit*>(control("SINGLELINEEDIT" + std::to_string(k)));
}

}  // namespace awards::statistics
