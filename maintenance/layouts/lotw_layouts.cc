/*
 * Lays out the LoTW report import and the distance recalculation as compile-time control tables
 * and defines the window class of each. A helper produces caption and value pairs for the import's
 * status frame, and the pairs are copied into that dialog's table. Each class hands its layout to
 * RunDialogBase, and the recalculation window then assigns values to its two unit buttons. No
 * importing or calculating is done here, only the windows' structure and names.
 */
#include "maintenance/layouts/lotw_layouts.h"

#include <array>

#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/messages.h"

namespace maintenance {
namespace {
namespace lotw_layouts {

using namespace gui::control_rows;
constexpr auto kTab = gui::WS_TABSTOP;

// A caption and its value field of the LoTW progress frame, on one line at `y`.
constexpr std::array<gui::ControlSpec, 2> valueRow(int x, int y, int captionWidth,
                                                   const char* label, int labelId,
                                                   const char* caption, const char* value,
                                                   int valueId, int valueWidth) {
  // The value starts 2 units after the caption's width and is set in bold. For the call sign that
  // is 14 + 40 + 2 = 56, and with a width of 60 it ends at 116, short of the right column at 124.
  return {control("VXFIXEDTEXT", label, labelId, {x, y, captionWidth, 10}, 0, caption),
          control("VXFIXEDTEXT", value, valueId, {x + captionWidth + 2, y, valueWidth, 10}, 0, "",
                  {.font = kBoldFont})};
}

// Rows are 13 units apart with texts 10 high, so the last one, at 110, ends at 120 inside the
// frame that closes at 126. Captions use ids 104 to 112 and values 113 to 121, but not in row
// order: Band has 111 and 118 between Time and Mode. Take an id from its row rather than working
// it out from the position.
constexpr auto kCall = valueRow(14, 58, 40, "FIXEDTEXT1", 104, "Callsign", "CALLSIGNFT", 113, 60);
constexpr auto kDate = valueRow(14, 71, 40, "FIXEDTEXT2", 105, "Date", "DATEFT", 114, 60);
constexpr auto kTime = valueRow(14, 84, 40, "FIXEDTEXT3", 106, "Time", "TIMEFT", 115, 60);
constexpr auto kBand = valueRow(14, 97, 40, "FIXEDTEXT8", 111, "Band", "BANDFT", 118, 60);
constexpr auto kMode = valueRow(14, 110, 40, "FIXEDTEXT4", 107, "Mode", "MODEFT", 116, 60);
constexpr auto kQslDate =
    valueRow(124, 58, 56, "FIXEDTEXT5", 108, "QSL Date", "QSLDATEFT", 117, 50);
constexpr auto kInFile =
    valueRow(124, 71, 56, "FIXEDTEXT9", 112, "QSOs in file", "QSOINFILEFT", 121, 50);
constexpr auto kNumber = valueRow(124, 84, 56, "FIXEDTEXT6", 109, "QSO #", "QSONRFT", 119, 50);
constexpr auto kUpdated =
    valueRow(124, 97, 56, "FIXEDTEXT7", 110, "QSOs updated", "QSOUPDFT", 120, 50);

// Both elements of each pair have to be listed, the caption as [0] and the value as [1]. A row
// defined above but left out here would not be part of the dialog.
constexpr gui::ControlSpec kLotwControls[] = {
    groupBox("LOGFILEGB", 100, {6, 4, 226, 34}, 0, "LoTW Report", {.font = kBoldFont}),
    edit("SLEBACKGROUND", "LOTWREPORTFILE", 101, {13, 17, 156, 13},
         {.style = kTab | gui::ES_AUTOHSCROLL, .textLimit = 255, .tooltip = "LoTW Report file"}),
    pushButton("BROWSEPB", 102, {174, 16, 50, 15}, 0, "&Browse",
               {.style = kTab, .font = kBoldFont, .tooltip = "Search a LoTW Report file"}),
    groupBox("UPDATEGB", 103, {6, 44, 226, 82}, 0, "Update Status", {.font = kBoldFont}),
    kCall[0],
    kCall[1],
    kDate[0],
    kDate[1],
    kTime[0],
    kTime[1],
    kBand[0],
    kBand[1],
    kMode[0],
    kMode[1],
    kQslDate[0],
    kQslDate[1],
    kInFile[0],
    kInFile[1],
    kNumber[0],
    kNumber[1],
    kUpdated[0],
    kUpdated[1],
    checkBox("QSLSTATECB", 122, {8, 132, 110, 11}, 0, "Update QSL Status",
             {.style = kTab, .tooltip = "Set incoming QSL to received."}),
    checkBox("PROTOCOLCB", 123, {8, 145, 110, 11}, 0, "Write Protocol File",
             {.style = kTab, .tooltip = "Write updated QSOs into file LoTW_PROTOCOL.TXT"}),
    pushButton("STARTPB", 124, {162, 134, 70, 18}, 0, "&Start",
               {.style = kTab, .font = kBoldFont, .tooltip = "Start LoTW Update"}),
};

// The unit buttons form one group: KMRB adds WS_GROUP and the tab stop, and MIRB follows it
// directly. The record number and the total start as "0" and are right aligned, so their last
// digit stays in place as they grow; the first ends at 55 + 50 = 105, just before the "of" at 110.
constexpr gui::ControlSpec kRecalcControls[] = {
    groupBox("SELECTIONGB", 100, {6, 4, 150, 52}, 1750, "Record Selection",
             {.font = kMsSansSerifBold}),
    checkBox("WITHLOCCB", 101, {13, 16, 138, 11}, 1751, "Alle Datensätze mit Locator",
             {.style = kTab, .tooltip = "Re-calculate distance for all records"}),
    checkBox("WITHOUTLOCCB", 102, {13, 28, 138, 11}, 1752, "Alle Datensätze ohne Locator",
             {.style = kTab, .tooltip = "Re-calculate records where Locator is empty"}),
    checkBox("WITHPOINTSCB", 103, {13, 40, 138, 11}, 1753, "Überschreibe Entfernungswerte",
             {.style = kTab, .tooltip = "Overwrite existing point values"}),
    radioGroup("QRBRBG", 104, {162, 4, 72, 52}, 1818, "Entfernung", {.font = kMsSansSerifBold}),
    radioButton("KMRB", 105, {169, 18, 60, 11}, 0, "Kilometer",
                {.style = kTab | gui::WS_GROUP, .tooltip = "Calculate distance in Km"}),
    radioButton("MIRB", 106, {169, 32, 60, 11}, 1817, "Miles",
                {.tooltip = "Calculate distance in Miles"}),
    groupBox("STATUSGB", 107, {6, 60, 228, 28}, 0, "Status", {.font = kMsSansSerifBold}),
    control("VXFIXEDTEXT", "RECORDTEXT", 108, {13, 72, 40, 10}, 1754, "Record"),
    control("VXFIXEDTEXT", "RECORDNR", 109, {55, 72, 50, 10}, 0, "0", {.style = gui::SS_RIGHT}),
    control("VXFIXEDTEXT", "RECORDTEXT1", 110, {110, 72, 14, 10}, 0, "of"),
    control("VXFIXEDTEXT", "RECORDALL", 111, {126, 72, 50, 10}, 0, "0", {.style = gui::SS_RIGHT}),
    pushButton("STARTPB", 112, {164, 94, 70, 16}, 2143, "&Start",
               {.style = kTab, .font = kMsSansSerifBold, .tooltip = "Start calculation"}),
};

// The lowest control, PROTOCOLCB, ends at 145 + 11 = 156 of the 160 units, so another row below it
// needs a larger height.
constexpr gui::LayoutSpec kLotwLayout{.name = "LOTWRECQSL_VO",
                                      .dlu = {238, 160},
                                      .caption = "Update LoTW QSL status",
                                      .font = kDialogFont,
                                      .controls = kLotwControls};
// Here the Start button is lowest and ends at 94 + 16 = 110 of 116.
constexpr gui::LayoutSpec kRecalcLayout{.name = "RECALCPOINTS_VO",
                                        .dlu = {240, 116},
                                        .textId = 1755,
                                        .caption = "Re-calculate distances",
                                        .font = kDialogFont,
                                        .controls = kRecalcControls};

// Holds pointers to both layouts from static initialisation on, so a further layout in this
// namespace has to be added to the list.
const gui::ListedLayouts kListedLotwLayouts{&kLotwLayout, &kRecalcLayout};

}  // namespace lotw_layouts
}  // namespace

LOTWRECQSL_VO::LOTWRECQSL_VO(gui::Window* owner)
    : RunDialogBase(owner, &lotw_layouts::kLotwLayout) {}
// The symbol is created once, on the first call, and reused by later ones.
xbase::Symbol LOTWRECQSL_VO::className() const {
  static const xbase::Symbol name("LOTWRECQSL_VO");
  return name;
}

// The buttons are looked up by name once the base has been given the layout. Kilometres get "1"
// and miles "2", as strings rather than numbers, so code reading the group has to compare text. If
// QRBRBG is not found as a radio group, no values are assigned.
RECALCPOINTS_VO::RECALCPOINTS_VO(gui::Window* owner)
    : RunDialogBase(owner, &lotw_layouts::kRecalcLayout) {
  if (auto* units = dynamic_cast<gui::RadioButtonGroup*>(control("QRBRBG")))
    units->fillUsing(
        {{dynamic_cast<gui::RadioButton*>(control("KMRB")), xbase::Value(std::string("1"))},
         {dynamic_cast<gui::RadioButton*>(control("MIRB")), xbase::Value(std::string("2"))}});
}
xbase::Symbol RECALCPOINTS_VO::className() const {
  static const xbase::Symbol name("RECALCPOINTS_VO");
  return name;
}

}  // namespace maintenance
