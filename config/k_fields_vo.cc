/*
 * Describes the field order window as constant data: two report lists side by side, the move
 * buttons between them, and the callsign box above. The table feeds one layout that the registry,
 * fieldOrderLayout() and the dialog base share. K_FIELDS looks up the lists and the callsign box
 * by their names, so these must match on both sides. The nine captions with an ampersand use
 * different letters, so no two controls compete for an Alt key.
 */
#include "config/k_fields_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_fields_vo {

namespace rows = gui::control_rows;

// Used for both lists and the heading of the callsign box.
constexpr gui::FontSpec kListFont{
    .face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
// Same size and weight as the list font, but a different face.
constexpr gui::FontSpec kButtonFont{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
// LVS_REPORT is needed for the two columns K_FIELDS adds. LVS_SINGLESEL fits the move buttons,
// which work on one selected row. LVS_SHOWSELALWAYS keeps that row visibly selected while a button
// has the focus; without it the user could not see what Up or Down is about to move.
constexpr std::uint32_t kList =
    gui::WS_TABSTOP | gui::LVS_REPORT | gui::LVS_SINGLESEL | gui::LVS_SHOWSELALWAYS;

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    rows::listView("LVINCLUDED", 100, {6, 43, 107, 203}, {.style = kList, .font = kListFont}),
    rows::listView("LVEXCLUDED", 101, {166, 43, 107, 203}, {.style = kList, .font = kListFont}),
    rows::pushButton("PBINCLUDE", 102, {120, 80, 40, 12}, 2432, "< &Field", {.style = gui::WS_TABSTOP, .font = kButtonFont, .tooltip = "Put field into left column"}),
    rows::pushButton("PBINCLUDEALL", 103, {120, 98, 40, 12}, 2433, "<< &All", {.style = gui::WS_TABSTOP, .font = kButtonFont, .tooltip = "Put all fields into left column"}),
    rows::pushButton("PBUP", 104, {120, 129, 40, 12}, 2434, "&Up", {.style = gui::WS_TABSTOP, .font = kButtonFont, .tooltip = "Move field up one row"}),
    rows::pushButton("PBDOWN", 105, {120, 147, 40, 13}, 2435, "&Down", {.style = gui::WS_TABSTOP, .font = kButtonFont, .tooltip = "Move field down one row"}),
    rows::pushButton("PBEXCLUDE", 106, {120, 178, 40, 12}, 2436, "F&ield >", {.style = gui::WS_TABSTOP, .font = kButtonFont, .tooltip = "Put field into right column"}),
    rows::pushButton("PBEXCLUDEALL", 107, {120, 196, 40, 13}, 2437, "A&ll >>", {.style = gui::WS_TABSTOP, .font = kButtonFont, .tooltip = "Put all fields into right column"}),
    rows::pushButton("PBSTANDARD", 108, {6, 252, 47, 12}, 0, "&Standard", {.style = gui::WS_TABSTOP, .font = kButtonFont, .tooltip = "Set fields to default"}),
    rows::pushButton("PBOK", 109, {226, 252, 47, 12}, 0, "&OK", {.style = gui::WS_TABSTOP, .font = kButtonFont, .tooltip = "Save field selection"}),
    rows::groupBox("CALLSIGNGB", 110, {6, 6, 267, 30}, 2438, "Callsign Mode", {.font = kListFont}),
    rows::checkBox("CALLSIGNCB", 111, {13, 18, 253, 12}, 2439, "&Mark content of Callsign field", {.style = gui::WS_TABSTOP, .tooltip = "Mark content if Callsign field is selected"}),
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "k_fields_vo",
                                  .dlu = {279, 269},
                                  .textId = 1779,
                                  .caption = "QSO-Felder festlegen",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

// Registers the layout during static initialisation by address; the constexpr layout is ready
// before that.
const gui::ListedLayouts kListedKFieldsVo{&kLayout};

}  // namespace k_fields_vo
}  // namespace

// Gives access to the layout without creating a window.
const gui::LayoutSpec& fieldOrderLayout() {
  return k_fields_vo::kLayout;
}

// The icon is set in the body, once the base has been constructed from the layout.
K_FIELDS_VO::K_FIELDS_VO(gui::Window* owner) : gui::DataDialog(owner, &k_fields_vo::kLayout) {
  setIcon(framework::VELAICON());
}

// K_FIELDS overrides this with its own name, so this one shows only for an object of the plain
// layout class.
xbase::Symbol K_FIELDS_VO::className() const {
  static const xbase::Symbol name("K_FIELDS_VO");
  return name;
}

}  // namespace config
