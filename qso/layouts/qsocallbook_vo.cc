/*
 * Lays out a tab page of caption and value pairs, copy buttons and source buttons from one
 * compile-time table, and hands the built controls to the page class as typed pointers. The base
 * class receives the table and the server; the constructor then fetches controls by the literal
 * ids used in the table. Captions get no pointer, as the page class exposes just the value texts,
 * the buttons and one group box. No handlers are attached here.
 */
#include "qso/layouts/qsocallbook_vo.h"

#include "framework/controls/hoverbutton.h"
#include "framework/windows/info_panel_rows.h"
#include "framework/windows/vxfixedtext.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/owner_alignment.h"
#include "platform/xbase/class_registry.h"
#include "qso/layouts/form_factory.h"

namespace qso {
namespace {

using framework::panel::button;
using framework::panel::group;
using framework::panel::hoverButton;
using framework::panel::label;
using framework::panel::value;
using gui::ControlSpec;
using gui::kScaleWidthOnly;
using gui::kScaleWithOwnerWidth;

// Ids run from 100 to 139 in table order, which is not the order on screen. The constructor
// repeats these numbers, so give a new control an unused id and do not renumber the others. Pairs
// are laid edge to edge: in the row at 36 the Locator caption ends at 13 + 40 = 53, where its
// value begins, and that value ends at 93, where the next caption begins. Widening one control
// means moving its neighbours.
constexpr ControlSpec kControls[] = {
    button(100, "CD_FELDER_ALL", {266, 67, 100, 13}, 1051, "übernehmen F8", "Copy selected fields"),
    button(101, "CD_FELDER_SEL", {166, 67, 94, 13}, 1050, "ergänzen F7",
           "Complete selected fields"),
    group(102, "CB_GB", {6, 0, 367, 86}, "CallBook Information", gui::kScaleWidthOnly),
    label(103, "CD_QTH_HL", {13, 12, 40, 11}, 0, "Name,QTH:"),
    value(104, "CD_QTH_TXT", {53, 12, 313, 11}),
    label(105, "CD_STATE_HL", {13, 24, 40, 11}, 0, "State:"),
    value(106, "CD_STATE_TXT", {53, 24, 20, 11}),
    label(107, "CD_ZIP_HL", {313, 36, 20, 12}, 0, "ZIP:"),
    value(108, "CD_ZIP_TXT", {333, 36, 33, 12}),
    label(109, "CD_COUNTY_HL", {73, 24, 27, 11}, 0, "County:"),
    value(110, "CD_COUNTY_TXT", {100, 24, 113, 11}),
    label(111, "CD_LIZENZ_HL", {213, 24, 33, 11}, 1123, "Lizenz:"),
    value(112, "CD_LIZENZ_TXT", {246, 24, 14, 11}),
    label(113, "CD_LDATUM_HL", {260, 24, 60, 11}, 1124, "Date of Licence:"),
    value(114, "CD_LDATUM_TXT", {320, 24, 46, 11}),
    label(115, "CD_TZ_HL", {260, 36, 40, 12}, 1126, "Zeitzone:"),
    value(116, "CD_TZ_TXT", {300, 36, 13, 12}),
    label(117, "CD_DXCC_HL", {260, 49, 40, 11}, 1127, "DXCC Land:"),
    value(118, "CD_DXCC_TXT", {300, 49, 66, 11}),
    label(119, "CD_POST_HL", {93, 49, 47, 12}, 1128, "Post Country:"),
    value(120, "CD_POST_TXT", {140, 49, 120, 11}),
    label(121, "CD_LG_HL", {93, 36, 47, 12}, 1129, "Länge:"),
    value(122, "CD_LG_TXT", {140, 36, 40, 12}),
    label(123, "CD_BR_HL", {180, 36, 40, 12}, 1130, "Breite:"),
    value(124, "CD_BR_TXT", {220, 36, 40, 13}),
    label(125, "CD_LOCATOR_HL", {13, 36, 40, 12}, 0, "Locator:"),
    value(126, "CD_LOCATOR_TXT", {53, 36, 40, 12}),
    group(127, "GROUPBOX2", {380, 0, 100, 86}, "DIG Information", gui::kScaleWithOwnerWidth),
    label(128, "DIG_DIG_HL", {386, 13, 20, 12}, 0, "DIG:"),
    label(129, "DIG_NAME_HL", {386, 26, 20, 12}, 0, "Name:"),
    label(130, "DIG_DOK_HL", {386, 36, 20, 15}, 0, "DOK:"),
    value(131, "DIG_DIG_TXT", {406, 12, 67, 12}),
    value(132, "DIG_NAME_TXT", {406, 25, 67, 12}),
    value(133, "DIG_DOK_TXT", {406, 38, 67, 12}),
    button(134, "DIG_FELDER_SEL", {386, 67, 87, 13}, 2270, "ergänzen F9", "Complete DIG fields"),
    label(135, "CD_QSLMGR_HL", {13, 49, 40, 11}, 0, "QSL Mgr:"),
    value(136, "CD_QSLMGR_TXT", {53, 49, 40, 11}),
    hoverButton(137, "CD_GET_RACB", {13, 67, 33, 13}, "RACB", "Get RACB Data"),
    hoverButton(138, "CD_GET_BUCK", {53, 67, 53, 13}, "Buckmaster", "Get Buckmaster Data"),
    hoverButton(139, "CD_GET_QRZ", {113, 67, 47, 13}, "QRZ", "Get QRZ Data"),
};
// No caption is given, in line with the empty caption set in the constructor. The right-hand group
// ends at 380 + 100 = 480 of 487 units.
constexpr gui::LayoutSpec kLayout{.name = "QsoCallbook_vo",
                                  .dlu = {487, 91},
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

}  // namespace

const gui::LayoutSpec& qsoCallbookLayout() {
  return kLayout;
}

QSOCALLBOOK_VO::QSOCALLBOOK_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                               xbase::Value /*extra*/)
    : framework::TABWINDOW(owner, &kLayout, server) {
  // The three local helpers combine the lookup by id with a cast to the expected class. An id that
  // belongs to a control of another class yields null, not an error, so a wrong number shows up as
  // an empty member.
  auto button = [this](int id) { return dynamic_cast<gui::PushButton*>(layout().control(id)); };
  auto text = [this](int id) {
    return dynamic_cast<framework::VXFIXEDTEXT*>(layout().control(id));
  };
  // Besides finding the control, this sets FRAMENORMAL on it, so the three source buttons start
  // with the same frame setting.
  auto source = [this](int id) {
    auto* b = dynamic_cast<framework::HOVERBUTTON*>(layout().control(id));
    if (b) b->FRAMENORMAL = 1;
    return b;
  };
  CD_FELDER_ALL_BUTTON = button(100);
  CD_FELDER_SEL_BUTTON = button(101);
  CB_GB = dynamic_cast<gui::GroupBox*>(layout().control(102));
  // From here to id 126 a value's id is its caption's id plus one: caption 103 goes with value
  // 104, and 125 with 126.
  CD_QTH_TXT = text(104);
  CD_STATE_TXT = text(106);
  CD_ZIP_TXT = text(108);
  CD_COUNTY_TXT = text(110);
  CD_LIZENZ_TXT = text(112);
  CD_LDATUM_TXT = text(114);
  CD_TZ_TXT = text(116);
  CD_DXCC_TXT = text(118);
  CD_POST_TXT = text(120);
  CD_LG_TXT = text(122);
  CD_BR_TXT = text(124);
  CD_LOCATOR_TXT = text(126);
  // The DIG entries break the pairing: captions hold 128 to 130 and values 131 to 133, so a
  // value's id is its caption's plus three.
  DIG_DIG_TXT = text(131);
  DIG_NAME_TXT = text(132);
  DIG_DOK_TXT = text(133);
  DIG_FELDER_SEL_BUTTON = button(134);
  CD_QSLMGR_TXT = text(136);
  CD_GET_RACB = source(137);
  CD_GET_BUCK = source(138);
  CD_GET_QRZ = source(139);
  // The page has no title of its own; the hyperlabel still carries the class symbol, with an empty
  // description.
  setCaption("");
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("QSOCALLBOOK_VO"), std::string()));
}

xbase::Symbol QSOCALLBOOK_VO::className() const {
  static const xbase::Symbol name("QSOCALLBOOK_VO");
  return name;
}

void defineQsoCallbookLayout() {
  // The parent is given by its registry name, which has to agree with the C++ base class
  // TABWINDOW.
  defineFormLayout<QSOCALLBOOK_VO>("QSOCALLBOOK_VO", "TABWINDOW", kLayout);
}

}  // namespace qso
