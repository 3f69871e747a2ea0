/*
 * Holds the callbook window's layout as a constant table of controls and turns it into a live
 * window. The constructor hands the table's address to the base class, then finds each value field
 * and button again by its number and keeps it in a typed public pointer for the derived window.
 * Those numbers are the only link between table and pointers, so a changed id must be changed in
 * both places. No callbook data is read here and no click is handled.
 */
#include "lookups/callbookcd_vo.h"

#include "framework/controls/hoverbutton.h"
#include "framework/icons.h"
#include "framework/windows/info_panel_rows.h"
#include "framework/windows/vxfixedtext.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/owner_alignment.h"

namespace lookups {
namespace {

using framework::panel::button;
using framework::panel::group;
using framework::panel::hoverButton;
using framework::panel::value;
using gui::ControlSpec;
using gui::kScaleWidthOnly;

// A label names no control of its own: it stands beside the value field it explains.
constexpr ControlSpec label(int id, gui::Rect dlu, int textId, std::string_view caption) {
  // The empty second argument is the control's name, so a label can be reached by its id but not
  // by a name.
  return framework::panel::label(id, {}, dlu, textId, caption);
}

// Rectangles are x, y, width and height in dialog units. CD_QTH_TXT starts at 57 and is 272 wide,
// so it ends at 329, inside the group box, which ends at 5 + 330 = 335. The box ends at 2 + 88 =
// 90, which leaves the button row at 96 clear of it.
constexpr ControlSpec kControls[] = {
    label(100, {184, 38, 30, 10}, 1130, "Breite:"),
    label(101, {82, 51, 50, 10}, 1124, "Lizenzdatum:"),
    label(102, {102, 38, 30, 10}, 1129, "Länge:"),
    label(103, {264, 38, 35, 10}, 1126, "Zeitzone:"),
    label(104, {10, 51, 45, 10}, 1123, "Lizenz:"),
    label(105, {10, 25, 45, 10}, 0, "State:"),
    value(106, "CD_QTH_TXT", {57, 12, 272, 10}),
    label(107, {10, 12, 45, 10}, 0, "Name,QTH:"),
    value(108, "CD_STATE_TXT", {57, 25, 20, 10}),
    label(109, {229, 25, 25, 10}, 0, "ZIP:"),
    value(110, "CD_ZIP_TXT", {256, 25, 73, 10}),
    label(111, {80, 25, 32, 10}, 0, "County:"),
    value(112, "CD_COUNTY_TXT", {114, 25, 110, 10}),
    value(113, "CD_LIZENZ_TXT", {57, 51, 20, 10}),
    value(114, "CD_LDATUM_TXT", {134, 51, 45, 10}),
    label(115, {184, 51, 30, 10}, 1125, "E-Mail:"),
    value(116, "CD_EMAIL_TXT", {216, 51, 113, 10}),
    value(117, "CD_TZ_TXT", {301, 38, 28, 10}),
    label(118, {10, 64, 45, 10}, 1127, "DXCC Land:"),
    value(119, "CD_DXCC_TXT", {57, 64, 100, 10}),
    label(120, {160, 64, 40, 10}, 1128, "Postland:"),
    value(121, "CD_POST_TXT", {202, 64, 127, 10}),
    value(122, "CD_LG_TXT", {134, 38, 45, 10}),
    value(123, "CD_BR_TXT", {216, 38, 45, 10}),
    label(124, {10, 38, 45, 10}, 0, "Locator:"),
    value(125, "CD_LOCATOR_TXT", {57, 38, 40, 10}),
    button(126, "CD_FELDER_ALL", {257, 96, 72, 14}, 2326, "übernehmen", "Copy selected fields"),
    button(127, "CD_FELDER_SEL", {181, 96, 72, 14}, 2325, "ergänzen", "Complete selected fields"),
    group(128, "GROUPBOX1", {5, 2, 330, 88}, "", gui::kScaleWidthOnly),
    value(129, "CD_QSLMGR_TXT", {57, 77, 100, 10}),
    label(130, {10, 77, 45, 10}, 0, "QslManager:"),
    hoverButton(131, "CD_GET_QRZ", {103, 96, 40, 14}, "QRZ", "Get QRZ Data"),
    hoverButton(132, "CD_GET_BUCK", {47, 96, 52, 14}, "Buckmaster", "Get Buckmaster Data"),
    hoverButton(133, "CD_GET_RACB", {5, 96, 38, 14}, "RACB", "Get RACB Data"),
};

// Refers to kControls rather than copying it; both are constants with static lifetime, so the
// window may go on using the address it is given.
constexpr gui::LayoutSpec kLayout{.name = "CALLBOOKCD_VO",
                                  .dlu = {340, 116},
                                  .caption = "Callbook Information",
                                  .font = {.face = "MS Sans Serif", .points = 8},
                                  .controls = kControls};

}  // namespace

const gui::LayoutSpec& callbookWindowLayout() {
  return kLayout;
}

CALLBOOKCD_VO::CALLBOOKCD_VO(gui::Window* owner, int /*id*/, table::DbServer* /*server*/,
                             xbase::Value /*extra*/)
    : framework::DTAWINDOW(owner, &kLayout) {
  // A missing id or a control of another class gives null here, so a mismatch with kControls shows
  // up as a null pointer, not as a wrongly typed one.
  auto text = [this](int id) {
    return dynamic_cast<framework::VXFIXEDTEXT*>(layout().control(id));
  };
  auto button = [this](int id) { return dynamic_cast<gui::PushButton*>(layout().control(id)); };
  // Source buttons also get FRAMENORMAL set; the null test keeps a failed cast from being
  // dereferenced.
  auto source = [this](int id) {
    auto* b = dynamic_cast<framework::HOVERBUTTON*>(layout().control(id));
    if (b) b->FRAMENORMAL = 1;
    return b;
  };
  CD_QTH_TXT = text(106);
  CD_STATE_TXT = text(108);
  CD_ZIP_TXT = text(110);
  CD_COUNTY_TXT = text(112);
  CD_LIZENZ_TXT = text(113);
  CD_LDATUM_TXT = text(114);
  CD_EMAIL_TXT = text(116);
  CD_TZ_TXT = text(117);
  CD_DXCC_TXT = text(119);
  CD_POST_TXT = text(121);
  CD_LG_TXT = text(122);
  CD_BR_TXT = text(123);
  CD_LOCATOR_TXT = text(125);
  CD_QSLMGR_TXT = text(129);
  // The member carries the suffix _BUTTON because CALLBOOKCD has a method called CD_FELDER_ALL,
  // which would hide a base member of the same name.
  CD_FELDER_ALL_BUTTON = button(126);
  CD_FELDER_SEL_BUTTON = button(127);
  CD_GET_QRZ = source(131);
  CD_GET_BUCK = source(132);
  CD_GET_RACB = source(133);
  // The white value fields stand out on the button face, as on the QSO window's callbook page.
  setBackground(gui::Brush::system(gui::COLOR_BTNFACE));
  // The window and its surface each hold a background, so both are given the same system brush.
  surface().setBackground(gui::Brush::system(gui::COLOR_BTNFACE));
  const std::string title = layout().caption();
  setCaption(title);
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("CALLBOOKCD_VO"), title));
  setIcon(framework::VELAICON());
}

xbase::Symbol CALLBOOKCD_VO::className() const {
  static const xbase::Symbol name("CALLBOOKCD_VO");
  return name;
}

}  // namespace lookups
